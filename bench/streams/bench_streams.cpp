// bench_streams: lh5 compression and decompression (ours, and liblhasa decoding the same
// stream) and Blowfish ECB (ours, and OpenSSL's) on a mixed 4 MiB corpus. Best of
// several runs, MB/s in MiB of input per second.
#include <openssl/blowfish.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "streams/KSBlowfish.h"
#include "streams/KSLh5.h"
#include "LhasaReference.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// A multiple of 8, so the Blowfish runs below work on whole blocks with no tail left over, and
// small enough to be passed to OpenSSL as an int.
constexpr std::size_t kCorpusSize = 4 << 20;
constexpr int kRuns = 5;

// Text, INI-like records, little-endian tables, zero runs and random bytes, in chunks.
Bytes MixedCorpus() {
  // The fixed seed gives the same draws at every start, so figures from one build can be compared
  // between runs.
  std::mt19937 random(2026);
  static const char* const kWords[] = {"sentinel", "marisol", "hero", "rides", "across", "seven", "continents",
                                       "coin", "stone", "horseshoe", "the", "and", "of", "level", "catapult", "map"};
  Bytes out;
  int box = 0;
  // Chunks are added whole, so the last one usually runs past the target; the resize after the
  // loop cuts it to the exact size.
  while (out.size() < kCorpusSize) {
    switch (random() % 5) {
      case 0:
        for (int i = 0; i < 2000; ++i) {
          const std::string w = std::string(kWords[random() % 16]) + (random() % 12 == 0 ? ".\n" : " ");
          out.insert(out.end(), w.begin(), w.end());
        }
        break;
      case 1:
        for (int i = 0; i < 40; ++i, ++box) {
          const std::string s = "[Box" + std::to_string(box) + "]\nSpriteType=" + std::to_string(random() % 9) +
                                "\nWorldX=" + std::to_string(random() % 6400) + "\nWorldY=" +
                                std::to_string(random() % 4800) + "\nImageName=box" + std::to_string(random() % 30) +
                                ".level\n";
          out.insert(out.end(), s.begin(), s.end());
        }
        break;
      case 2: {
        std::uint32_t v = random() % 1000;
        for (int i = 0; i < 3000; ++i) {
          // Steps of 0 to 6 make a slowly rising table whose upper bytes hardly change. Each value
          // goes out low byte first: 258 becomes 2, 1, 0, 0.
          v += random() % 7;
          for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
        }
        break;
      }
      case 3:
        out.insert(out.end(), 1000 + random() % 8000, 0);
        break;
      default:
        for (int i = 0; i < 4000; ++i) out.push_back(static_cast<std::uint8_t>(random()));
    }
  }
  out.resize(kCorpusSize);
  return out;
}

// Takes the shortest run, the one least disturbed by other activity on the machine. The work is
// called kRuns times in a row, so it must be repeatable, and what it leaves behind is the result
// of the last call.
double BestSeconds(const std::function<void()>& work) {
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// Example: 4194304 bytes in 0.02 seconds are 4 MiB / 0.02, reported as 200.
double MiBPerSecond(std::size_t bytes, double seconds) { return static_cast<double>(bytes) / (1 << 20) / seconds; }

void Report(const char* what, std::size_t bytes, double seconds) {
  std::printf("  %-44s %8.1f MB/s\n", what, MiBPerSecond(bytes, seconds));
}

}  // namespace

int main() {
  const Bytes corpus = MixedCorpus();
  std::printf("corpus: %zu bytes (text, INI records, integer tables, zero runs, random)\n\n", corpus.size());

  std::printf("lh5\n");
  Bytes packed;
  const double compress = BestSeconds([&] { packed = kslh5::Compress(corpus); });
  Bytes ours;
  const double decompress = BestSeconds([&] { ours = kslh5::Decompress(packed, corpus.size()); });
  Bytes theirs;
  const double lhasa = BestSeconds([&] { theirs = LhasaDecodeLh5(packed, corpus.size()); });
  std::printf("  ratio %.3f (%zu -> %zu bytes)\n", static_cast<double>(packed.size()) / static_cast<double>(corpus.size()),
              corpus.size(), packed.size());
  Report("compress (ours)", corpus.size(), compress);
  Report("decompress (ours)", corpus.size(), decompress);
  Report("decompress (liblhasa, same stream)", corpus.size(), lhasa);
  // Both decoders must give back the corpus exactly; otherwise the speeds mean nothing and the
  // exit code 1 tells a calling script so.
  if (ours != corpus || theirs != corpus) {
    std::printf("  MISMATCH: the decoded data differs from the corpus\n");
    return 1;
  }

  std::printf("\nBlowfish ECB, key \"pivotlatch\"\n");
  const std::string key = "pivotlatch";
  // A working copy, because BF_ecb_encrypt below writes its output over its input while the corpus
  // is const.
  Bytes buffer = corpus;
  const TKSBlowfish cipher(key);
  Report("encrypt (ours, little-endian halves)", buffer.size(), BestSeconds([&] { cipher.EncryptEcbLittleEndian(buffer); }));
  Report("decrypt (ours)", buffer.size(), BestSeconds([&] { cipher.DecryptEcbLittleEndian(buffer); }));
  // One timed run builds 100 schedules, so 100 / schedule is the rate: 0.01 seconds would print
  // 10000 per second.
  const double schedule = BestSeconds([&] {
    for (int i = 0; i < 100; ++i) {
      const TKSBlowfish fresh(key);
      if (fresh.IsWeak()) std::printf("weak\n");
    }
  });
  std::printf("  %-44s %8.0f per second\n", "key schedule with the refused-key test (ours)", 100 / schedule);

  // OpenSSL 3 keeps Blowfish in its legacy provider.
  OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  // Once a provider is loaded explicitly, OpenSSL no longer loads the default one by itself, so it
  // is asked for here too.
  OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
  EVP_CIPHER* bf = EVP_CIPHER_fetch(nullptr, "BF-ECB", nullptr);
  if (bf != nullptr) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // An update may write up to one block more than it was given; 16 spare bytes cover Blowfish's
    // 8-byte block.
    Bytes out(buffer.size() + 16);
    const double seconds = BestSeconds([&] {
      const int keyLength = static_cast<int>(key.size());
      const OSSL_PARAM params[] = {OSSL_PARAM_construct_end()};
      // The cipher is set first without a key, because the key length must be known before the key
      // is read. Blowfish defaults to 16 bytes here, while this key has 10.
      EVP_EncryptInit_ex2(ctx, bf, nullptr, nullptr, params);
      EVP_CIPHER_CTX_set_key_length(ctx, keyLength);
      EVP_EncryptInit_ex2(ctx, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr, nullptr);
      // With whole blocks and no padding the update call produces all the output, so no final call
      // is needed.
      EVP_CIPHER_CTX_set_padding(ctx, 0);
      int written = 0;
      EVP_EncryptUpdate(ctx, out.data(), &written, buffer.data(), static_cast<int>(buffer.size()));
    });
    Report("encrypt (OpenSSL EVP BF-ECB, legacy provider)", buffer.size(), seconds);
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(bf);
  } else {
    std::printf("  OpenSSL EVP BF-ECB unavailable (no legacy provider); low-level API instead\n");
  }
  BF_KEY low;
  BF_set_key(&low, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(key.data()));
  Report("encrypt (OpenSSL BF_ecb_encrypt, low-level)", buffer.size(), BestSeconds([&] {
           // Encrypts in place, 8 bytes at a time, so each run works on the output of the one
           // before; the speed does not depend on the data.
           for (std::size_t i = 0; i + 8 <= buffer.size(); i += 8) BF_ecb_encrypt(&buffer[i], &buffer[i], &low, BF_ENCRYPT);
         }));
  if (legacy != nullptr) OSSL_PROVIDER_unload(legacy);
  if (standard != nullptr) OSSL_PROVIDER_unload(standard);
  return 0;
}
