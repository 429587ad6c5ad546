/*
 * Packs and unpacks byte buffers in the lh5 scheme: matches within a sliding window, coded with
 * Huffman tables that are sent anew for each block. Compress asks MatchFinder for matches,
 * collects Tokens and hands each batch to WriteBlock, which writes the tables and then the tokens
 * through BitWriter. Decompress reads the same fields in the same order through BitReader and
 * DecoderCode. Only code lengths are stored; CanonicalCodes derives the codes from them on both
 * sides. The stream holds no total size, so the caller must keep it and pass it to Decompress. A
 * change to a field's order or width must be made on both sides.
 */
#include "KSLh5.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <numeric>
#include <queue>

#include "streams/KSStreamErrors.h"

namespace kslh5 {
namespace {

constexpr int kDictionaryBits = 13;
// One less than the window of 8192 bytes, so distance - 1 is at most 8190 and its bit length never
// exceeds 13.
constexpr std::size_t kMaxDistance = (std::size_t{1} << kDictionaryBits) - 1;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 256;
constexpr int kMaxCodeLength = 16;

// Literal/length alphabet: 0..255 literals, 256.. lengths 3..256.
constexpr int kNC = 255 + static_cast<int>(kMaxMatch) + 2 - static_cast<int>(kMinMatch);  // 510
// Each of these widths must hold the count of entries and not just the highest symbol: 510 fits in
// 9 bits, 19 in 5 and 14 in 4.
constexpr int kCBits = 9;
// Code-length alphabet: 0..2 runs of zero lengths, 3..18 lengths 1..16.
constexpr int kNT = kMaxCodeLength + 3;  // 19
constexpr int kTBits = 5;
// Position alphabet: bit length of (distance - 1), 0..13.
constexpr int kNP = kDictionaryBits + 1;  // 14
constexpr int kPBits = 4;
constexpr int kTSpecial = 3;  // after the third code length comes a 2-bit run of zeros

// The token count of a block is written in 16 bits.
constexpr std::size_t kMaxBlockCodes = 0xFFFF;
// Matches at least this long are taken without looking one byte further.
constexpr std::size_t kLazyLimit = 64;
// Bytes before the start of the data read as spaces, as every lh5 decoder assumes.
constexpr std::uint8_t kWindowFill = 0x20;

[[noreturn]] void Corrupt() { throw ECorruptFile("Compressed data is damaged or ends early"); }
[[noreturn]] void BadTable() { throw EBadHuffmanTable(); }

// Zero gives 0, 1 gives 1 and 5 (binary 101) gives 3. WriteBlock uses the result for an offset as
// its position symbol.
int BitLength(unsigned value) {
  int bits = 0;
  while (value != 0) {
    ++bits;
    value >>= 1;
  }
  return bits;
}

// ---------------------------------------------------------------------------------------
// Huffman code lengths and canonical codes (shared by both directions)

// Canonical codes: shorter codes first, within one length in symbol order.
std::vector<std::uint16_t> CanonicalCodes(std::span<const std::uint8_t> lengths) {
  // One slot more than there are lengths, because the loop below also writes next[length + 1] for
  // the longest length.
  std::array<std::uint32_t, kMaxCodeLength + 2> next{};
  std::array<std::uint32_t, kMaxCodeLength + 1> count{};
  for (auto length : lengths) {
    if (length != 0) ++count[length];
  }
  next[1] = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    // The first code of a length follows the last code of the length before, with one bit added.
    // For lengths 1, 2, 2 next[2] is (0 + 1) << 1 = 2, and the codes are 0, 10 and 11.
    next[length + 1] = (next[length] + count[length]) << 1;
  }
  std::vector<std::uint16_t> codes(lengths.size(), 0);
  for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    if (lengths[symbol] != 0) codes[symbol] = static_cast<std::uint16_t>(next[lengths[symbol]]++);
  }
  return codes;
}

// Optimal code lengths for the frequencies, at most 16 bits (frequencies are flattened
// until the tree is shallow enough). Needs at least two used symbols.
std::vector<std::uint8_t> HuffmanLengths(std::span<const std::uint32_t> frequencies) {
  // A copy, because flattening changes the weights.
  std::vector<std::uint32_t> weights(frequencies.begin(), frequencies.end());
  const std::size_t symbols = weights.size();
  std::vector<std::uint8_t> lengths(symbols, 0);
  for (;;) {
    // Nodes 0..symbols-1 are leaves; internal nodes follow. parent[] gives the tree.
    std::vector<std::uint64_t> nodeWeight(weights.begin(), weights.end());
    std::vector<int> parent(symbols, -1);
    using Item = std::pair<std::uint64_t, int>;
    // The smallest weight comes out first, and equal weights come out by node number, so the same
    // input gives the same lengths each time.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> heap;
    for (std::size_t s = 0; s < symbols; ++s) {
      if (weights[s] != 0) heap.emplace(weights[s], static_cast<int>(s));
    }
    // Joins the two lightest nodes under a new one until a single root is left.
    while (heap.size() > 1) {
      auto [w1, n1] = heap.top();
      heap.pop();
      auto [w2, n2] = heap.top();
      heap.pop();
      const int node = static_cast<int>(nodeWeight.size());
      nodeWeight.push_back(w1 + w2);
      parent.push_back(-1);
      parent[static_cast<std::size_t>(n1)] = node;
      parent[static_cast<std::size_t>(n2)] = node;
      heap.emplace(w1 + w2, node);
    }
    // Depth of every node, parents are created after their children.
    std::vector<int> depth(parent.size(), 0);
    // Going from the highest index down, a parent's depth is known before its children need it.
    for (std::size_t node = parent.size(); node-- > 0;) {
      if (parent[node] >= 0) depth[node] = depth[static_cast<std::size_t>(parent[node])] + 1;
    }
    int deepest = 0;
    for (std::size_t s = 0; s < symbols; ++s) {
      // Depths are capped to fit a byte; a capped value is still far above 16, so the tree is
      // rejected below all the same.
      lengths[s] = weights[s] != 0 ? static_cast<std::uint8_t>(std::min(depth[s], 255)) : 0;
      deepest = std::max(deepest, int{lengths[s]});
    }
    if (deepest <= kMaxCodeLength) return lengths;
    for (auto& w : weights) {
      // Rounding up keeps a used symbol at 1 or more, so none loses its code. Repeated halving
      // brings all weights to 1, where the tree is balanced and 510 symbols need only 9 bits, so
      // the loop ends.
      if (w != 0) w = (w + 1) / 2;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Encoder

class BitWriter {
 public:
  // Bits go out with the highest first. At most 7 bits wait in the low end of buffer_ between
  // calls; older bits above them are dropped by the cast to a byte. Put(3, 5) and then Put(5, 1)
  // give 10100001, or 0xA1. Bits of value above the given width are masked off, which WriteBlock
  // relies on for offsets.
  void Put(int bits, std::uint32_t value) {
    if (bits == 0) return;
    buffer_ = (buffer_ << bits) | (value & ((std::uint64_t{1} << bits) - 1));
    count_ += bits;
    while (count_ >= 8) {
      count_ -= 8;
      out_.push_back(static_cast<std::uint8_t>(buffer_ >> count_));
    }
  }
  // Fills the last byte with zero bits and moves the output away, so the writer is finished after
  // this call.
  std::vector<std::uint8_t> Finish() {
    if (count_ > 0) Put(8 - count_, 0);
    return std::move(out_);
  }

 private:
  std::vector<std::uint8_t> out_;
  std::uint64_t buffer_ = 0;
  int count_ = 0;
};

// One Huffman code as the encoder uses it: lengths, codes, or a single symbol with no bits.
struct EncoderCode {
  std::vector<std::uint8_t> Lengths;
  std::vector<std::uint16_t> Codes;
  // The only symbol in use, or -1 when there is a real code.
  int Single = -1;

  static EncoderCode Build(std::span<const std::uint32_t> frequencies) {
    EncoderCode code;
    int used = 0;
    int last = 0;
    for (std::size_t s = 0; s < frequencies.size(); ++s) {
      if (frequencies[s] != 0) {
        ++used;
        last = static_cast<int>(s);
      }
    }
    // One symbol needs no bits, as the table names it outright. With no symbol used, as for
    // positions in a block without matches, Single becomes 0. All lengths stay 0, so Write puts
    // out nothing.
    if (used < 2) {
      code.Single = last;
      code.Lengths.assign(frequencies.size(), 0);
      code.Codes.assign(frequencies.size(), 0);
      return code;
    }
    code.Lengths = HuffmanLengths(frequencies);
    code.Codes = CanonicalCodes(code.Lengths);
    return code;
  }
  void Write(BitWriter& out, int symbol) const {
    const auto s = static_cast<std::size_t>(symbol);
    out.Put(Lengths[s], Codes[s]);
  }
};

struct Token {
  std::uint16_t Symbol;  // literal byte or 256 + length - 3
  std::uint16_t Offset;  // distance - 1 for matches
};

// Code lengths of the literal/length table as code-length symbols (runs of zeros folded),
// with the extra bits each one needs.
struct LengthItem {
  int Symbol;
  int ExtraBits;
  std::uint32_t Extra;
};

// A length k becomes symbol k + 2. Zeros become symbol 0 for a single one, symbol 1 with 4 extra
// bits for runs of 3 to 18, and symbol 2 with 9 extra bits for runs from 20 up. ReadCLengths
// undoes this.
std::vector<LengthItem> FoldCLengths(const std::vector<std::uint8_t>& lengths, int used) {
  std::vector<LengthItem> items;
  int i = 0;
  while (i < used) {
    const int k = lengths[static_cast<std::size_t>(i++)];
    if (k != 0) {
      items.push_back({k + 2, 0, 0});
      continue;
    }
    int run = 1;
    while (i < used && lengths[static_cast<std::size_t>(i)] == 0) {
      ++i;
      ++run;
    }
    if (run <= 2) {
      for (int r = 0; r < run; ++r) items.push_back({0, 0, 0});
    } else if (run <= 18) {
      items.push_back({1, 4, static_cast<std::uint32_t>(run - 3)});
    } else if (run == 19) {
      // A run of 19 falls between the two run symbols, so it is split into a single zero and a run
      // of 15 + 3 = 18.
      items.push_back({0, 0, 0});
      items.push_back({1, 4, 15});
    } else {
      items.push_back({2, kCBits, static_cast<std::uint32_t>(run - 20)});
    }
  }
  return items;
}

// Zeros at the end of a table are not sent; the reader starts with all lengths at zero. The result
// is 0 when no length is set.
int UsedCount(const std::vector<std::uint8_t>& lengths) {
  int used = static_cast<int>(lengths.size());
  while (used > 0 && lengths[static_cast<std::size_t>(used - 1)] == 0) --used;
  return used;
}

// Lengths of the code-length or position table: 3 bits up to 6, longer ones in unary.
void WritePtLengths(BitWriter& out, const EncoderCode& code, int countBits, int special) {
  if (code.Single >= 0) {
    // A count of 0 tells the reader that a lone symbol follows instead of a list of lengths.
    out.Put(countBits, 0);
    out.Put(countBits, static_cast<std::uint32_t>(code.Single));
    return;
  }
  const int used = UsedCount(code.Lengths);
  out.Put(countBits, static_cast<std::uint32_t>(used));
  int i = 0;
  while (i < used) {
    const int k = code.Lengths[static_cast<std::size_t>(i++)];
    if (k <= 6) {
      out.Put(3, static_cast<std::uint32_t>(k));
    } else {
      // Writes k - 4 ones and a closing zero: 7 becomes 1110 and 8 becomes 11110. Three leading
      // ones cannot be mistaken for a short length, as those stop at 6 (110).
      out.Put(k - 3, (std::uint32_t{1} << (k - 3)) - 2);
    }
    // Up to three zero lengths, at places 3 to 5, shrink to a 2-bit count. This may carry i past
    // used, which the reader does in the same way. The position table passes -1, so the step never
    // applies to it.
    if (i == special) {
      while (i < 6 && code.Lengths[static_cast<std::size_t>(i)] == 0) ++i;
      out.Put(2, static_cast<std::uint32_t>(i - special));
    }
  }
}

// Writes the token count, the code-length table, the literal/length lengths coded with that table,
// the position table and then the tokens. The caller must pass no more than kMaxBlockCodes tokens.
void WriteBlock(BitWriter& out, std::span<const Token> tokens) {
  std::vector<std::uint32_t> cFreq(kNC, 0);
  std::vector<std::uint32_t> pFreq(kNP, 0);
  for (const auto& t : tokens) {
    ++cFreq[t.Symbol];
    if (t.Symbol >= 256) ++pFreq[static_cast<std::size_t>(BitLength(t.Offset))];
  }
  const EncoderCode c = EncoderCode::Build(cFreq);
  out.Put(16, static_cast<std::uint32_t>(tokens.size()));
  if (c.Single >= 0) {
    // With a lone literal/length symbol the code-length table has no use, but the reader still
    // expects one: count 0 and symbol 0. Then come count 0 and the symbol itself in 9 bits each.
    out.Put(kTBits, 0);
    out.Put(kTBits, 0);
    out.Put(kCBits, 0);
    out.Put(kCBits, static_cast<std::uint32_t>(c.Single));
  } else {
    const int used = UsedCount(c.Lengths);
    const auto items = FoldCLengths(c.Lengths, used);
    std::vector<std::uint32_t> tFreq(kNT, 0);
    for (const auto& item : items) ++tFreq[static_cast<std::size_t>(item.Symbol)];
    const EncoderCode t = EncoderCode::Build(tFreq);
    WritePtLengths(out, t, kTBits, kTSpecial);
    out.Put(kCBits, static_cast<std::uint32_t>(used));
    for (const auto& item : items) {
      t.Write(out, item.Symbol);
      out.Put(item.ExtraBits, item.Extra);
    }
  }
  const EncoderCode p = EncoderCode::Build(pFreq);
  WritePtLengths(out, p, kPBits, -1);
  for (const auto& token : tokens) {
    c.Write(out, token.Symbol);
    if (token.Symbol >= 256) {
      const int bits = BitLength(token.Offset);
      p.Write(out, bits);
      // The highest set bit follows from the bit length, so it is left out. Offset 5 (101) goes
      // out as position symbol 3 and the two bits 01. Offsets 0 and 1 need no extra bits.
      if (bits > 1) out.Put(bits - 1, token.Offset);
    }
  }
}

// LZSS match finder: hash chains over 3-byte prefixes within the window.
class MatchFinder {
 public:
  // The chains start out empty by zeroing (entries hold a position + 1), which costs a
  // memset rather than a loop per entry: small inputs are compressed often.
  explicit MatchFinder(std::span<const std::uint8_t> data)
      : data_(data), head_(std::make_unique<std::uint32_t[]>(kHashSize)),
        prev_(std::make_unique<std::uint32_t[]>(kWindowSize)) {}

  struct Match {
    std::size_t Length = 0;
    std::size_t Distance = 0;
  };

  // Longest match for position pos (positions before pos are in the chains).
  Match Find(std::size_t pos) {
    // Stops short of pos, so a position never matches itself. The chains only grow forward, so pos
    // must not go down from one call to the next.
    InsertUpTo(pos);
    Match best;
    const std::size_t available = data_.size() - pos;
    // Hash reads three bytes, so positions nearer to the end than that cannot be looked up.
    if (available < kMinMatch) return best;
    const std::size_t limit = std::min(available, kMaxMatch);
    const std::uint8_t* here = data_.data() + pos;
    std::uint32_t candidate = head_[Hash(pos)];
    // Bounds the time spent on data with many repeats; a longer match further down the chain may
    // be passed over.
    int chain = kMaxChain;
    while (candidate != kNoPosition && chain-- > 0) {
      const std::size_t cand = candidate - 1;
      const std::size_t distance = pos - cand;
      // A chain runs from the newest position to the oldest, so everything after this candidate is
      // further away still.
      if (distance > kMaxDistance) break;
      const std::uint8_t* there = data_.data() + cand;
      // A candidate that differs at best.Length cannot be longer than the best so far, so that
      // byte is tested first. It lies within the limit, since the search ends once a match reaches
      // it.
      if (there[best.Length] == here[best.Length] && there[0] == here[0] && there[1] == here[1]) {
        std::size_t length = 2;
        while (length < limit && there[length] == here[length]) ++length;
        if (length > best.Length) {
          best = {length, distance};
          if (length == limit) break;
        }
      }
      candidate = prev_[cand & kWindowMask];
    }
    // A short match far away costs more than three literals.
    if (best.Length == kMinMatch && best.Distance > kTooFar) best = {};
    // Different bytes can share a hash, so a candidate may agree in only two bytes; that is no
    // usable match.
    if (best.Length < kMinMatch) best = {};
    return best;
  }

  void InsertUpTo(std::size_t end) {
    // The number of positions that have three bytes from there on: 5 bytes of data give positions
    // 0 to 2.
    const std::size_t last = data_.size() >= kMinMatch ? data_.size() - kMinMatch + 1 : 0;
    end = std::min(end, last);
    for (; inserted_ < end; ++inserted_) {
      const std::size_t h = Hash(inserted_);
      // prev_ is a ring of window size: each slot links to the previous position with the same
      // hash and is reused 8192 positions later.
      prev_[inserted_ & kWindowMask] = head_[h];
      head_[h] = static_cast<std::uint32_t>(inserted_ + 1);
    }
  }

 private:
  static constexpr std::size_t kHashBits = 15;
  static constexpr std::size_t kHashSize = std::size_t{1} << kHashBits;
  static constexpr std::size_t kWindowSize = std::size_t{1} << kDictionaryBits;
  static constexpr std::size_t kWindowMask = kWindowSize - 1;
  static constexpr int kMaxChain = 48;
  static constexpr std::size_t kTooFar = 4096;
  static constexpr std::uint32_t kNoPosition = 0;

  std::size_t Hash(std::size_t pos) const {
    const std::uint32_t v = (std::uint32_t{data_[pos]} << 16) | (std::uint32_t{data_[pos + 1]} << 8) | data_[pos + 2];
    // The product wraps at 32 bits, and its top 15 bits pick the chain.
    return (v * 2654435761U) >> (32 - kHashBits);
  }

  std::span<const std::uint8_t> data_;
  std::unique_ptr<std::uint32_t[]> head_;
  std::unique_ptr<std::uint32_t[]> prev_;
  std::size_t inserted_ = 0;
};

// ---------------------------------------------------------------------------------------
// Decoder

class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> data) : data_(data) { Refill(); }

  // Shows the next 16 bits without taking them. buffer_ is aligned to the left, so the next bit is
  // always its highest.
  std::uint32_t Peek16() {
    if (count_ < 16) Refill();
    return static_cast<std::uint32_t>(buffer_ >> 48);
  }
  void Skip(int bits) {
    if (count_ < bits) Refill();
    buffer_ <<= bits;
    count_ -= bits;
  }
  std::uint32_t Get(int bits) {
    // Without this return the shift below would be by 64 bits, which is undefined for a 64-bit
    // value.
    if (bits == 0) return 0;
    if (count_ < bits) Refill();
    const auto value = static_cast<std::uint32_t>(buffer_ >> (64 - bits));
    buffer_ <<= bits;
    count_ -= bits;
    return value;
  }
  // True once more bits were taken than the input holds (the reader pads with zeros).
  bool Overrun() const { return loaded_ * 8 - static_cast<std::size_t>(count_) > data_.size() * 8; }

 private:
  // Tops the buffer up to at least 57 bits. Past the end it feeds zeros but still counts them in
  // loaded_, and Overrun depends on that count.
  void Refill() {
    while (count_ <= 56) {
      const std::uint8_t byte = loaded_ < data_.size() ? data_[loaded_] : 0;
      ++loaded_;
      buffer_ |= std::uint64_t{byte} << (56 - count_);
      count_ += 8;
    }
  }

  std::span<const std::uint8_t> data_;
  std::uint64_t buffer_ = 0;
  int count_ = 0;
  std::size_t loaded_ = 0;
};

// Table-driven canonical Huffman decoder; codes longer than the table take a slow path.
class DecoderCode {
 public:
  explicit DecoderCode(int tableBits) : tableBits_(tableBits), table_(std::size_t{1} << tableBits, 0) {}

  // The old table may stay in place, because Decode looks at single_ first and Build resets it.
  void SetSingle(int symbol) { single_ = symbol; }

  // False when the lengths do not form a complete prefix code (or form none at all,
  // which is allowed for a table that is never used).
  bool Build(std::span<const std::uint8_t> lengths) {
    single_ = -1;
    std::array<std::uint32_t, kMaxCodeLength + 1> count{};
    for (auto length : lengths) {
      if (length > kMaxCodeLength) return false;
      if (length != 0) ++count[length];
    }
    std::uint32_t space = 0;
    // Each code of length n takes 2^(16 - n) of 65536 units. Lengths 1, 2, 2 take 32768 + 16384 +
    // 16384, which is exactly full. A smaller sum leaves unassigned bit patterns and a larger one
    // means that codes collide.
    for (int length = 1; length <= kMaxCodeLength; ++length) space += count[length] << (kMaxCodeLength - length);
    empty_ = space == 0;
    if (!empty_ && space != (std::uint32_t{1} << kMaxCodeLength)) return false;

    std::uint32_t code = 0;
    std::uint32_t index = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
      // For codes of this length, first_ is the lowest code and offset_ the place of its symbol in
      // sorted_; the slow path in Decode needs both.
      first_[length] = code;
      offset_[length] = index;
      count_[length] = count[length];
      code = (code + count[length]) << 1;
      index += count[length];
    }
    sorted_.assign(index, 0);
    // The object is reused from block to block, and a leftover entry would hide a longer code of
    // the new table.
    std::fill(table_.begin(), table_.end(), 0);
    const auto codes = CanonicalCodes(lengths);
    std::array<std::uint32_t, kMaxCodeLength + 1> placed{};
    for (std::size_t s = 0; s < lengths.size(); ++s) {
      const int length = lengths[s];
      if (length == 0) continue;
      sorted_[offset_[length] + placed[length]++] = static_cast<std::uint16_t>(s);
      if (length <= tableBits_) {
        // Every index that begins with the code gets the same entry. With 8 table bits, code 101
        // of length 3 starts at 5 << 5 = 160 and fills 32 entries, 160 to 191.
        const std::uint32_t start = std::uint32_t{codes[s]} << (tableBits_ - length);
        const std::uint32_t span = std::uint32_t{1} << (tableBits_ - length);
        // Symbols stay below 510 and fit in 10 bits, with the length above them. The length is at
        // least 1, so an entry is never 0, the mark for a longer code.
        const auto entry = static_cast<std::uint16_t>(s | (static_cast<unsigned>(length) << 10));
        std::fill_n(table_.begin() + start, span, entry);
      }
    }
    return true;
  }

  // The next symbol; -1 for a code the table does not hold.
  int Decode(BitReader& in) const {
    if (single_ >= 0) return single_;
    if (empty_) return -1;
    const std::uint32_t bits = in.Peek16();
    const std::uint16_t entry = table_[bits >> (kMaxCodeLength - tableBits_)];
    if (entry != 0) {
      in.Skip(entry >> 10);
      return entry & 0x3FF;
    }
    for (int length = tableBits_ + 1; length <= kMaxCodeLength; ++length) {
      const std::uint32_t code = bits >> (kMaxCodeLength - length);
      // The subtraction is unsigned: a code below first_ wraps to a huge number, so one comparison
      // checks both ends of the range.
      if (code - first_[length] < count_[length]) {
        in.Skip(length);
        return sorted_[offset_[length] + code - first_[length]];
      }
    }
    return -1;
  }

 private:
  int tableBits_;
  int single_ = -1;
  bool empty_ = true;
  std::vector<std::uint16_t> table_;  // symbol | length << 10, 0 = longer code
  std::array<std::uint32_t, kMaxCodeLength + 1> first_{};
  std::array<std::uint32_t, kMaxCodeLength + 1> offset_{};
  std::array<std::uint32_t, kMaxCodeLength + 1> count_{};
  std::vector<std::uint16_t> sorted_;
};

// The counterpart of WritePtLengths. It rejects counts and symbols beyond the table, and Build
// then checks the lengths as a whole.
void ReadPtLengths(BitReader& in, DecoderCode& code, int symbols, int countBits, int special) {
  const int used = static_cast<int>(in.Get(countBits));
  if (used == 0) {
    const int symbol = static_cast<int>(in.Get(countBits));
    if (symbol >= symbols) BadTable();
    code.SetSingle(symbol);
    return;
  }
  if (used > symbols) BadTable();
  std::vector<std::uint8_t> lengths(static_cast<std::size_t>(symbols), 0);
  int i = 0;
  while (i < used) {
    int length = static_cast<int>(in.Peek16() >> 13);
    if (length == 7) {
      // Three ones are only the start of a long length. Each further one from bit 12 down adds 1
      // until a zero ends it, so 11110 gives 8 and takes 8 - 3 = 5 bits.
      std::uint32_t mask = 1U << 12;
      const std::uint32_t bits = in.Peek16();
      while ((bits & mask) != 0) {
        mask >>= 1;
        ++length;
      }
      if (length > kMaxCodeLength) BadTable();
      in.Skip(length - 3);
    } else {
      in.Skip(3);
    }
    lengths[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(length);
    if (i == special) {
      int zeros = static_cast<int>(in.Get(2));
      if (i + zeros > symbols) BadTable();
      while (zeros-- > 0) lengths[static_cast<std::size_t>(i++)] = 0;
    }
  }
  if (!code.Build(lengths)) BadTable();
}

void ReadCLengths(BitReader& in, const DecoderCode& t, DecoderCode& c) {
  const int used = static_cast<int>(in.Get(kCBits));
  if (used == 0) {
    const int symbol = static_cast<int>(in.Get(kCBits));
    if (symbol >= kNC) BadTable();
    c.SetSingle(symbol);
    return;
  }
  if (used > kNC) BadTable();
  std::vector<std::uint8_t> lengths(kNC, 0);
  int i = 0;
  while (i < used) {
    const int symbol = t.Decode(in);
    if (symbol < 0) Corrupt();
    if (symbol > 2) {
      // Symbols 3 to 18 stand for lengths 1 to 16.
      lengths[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(symbol - 2);
      continue;
    }
    int zeros = 1;
    if (symbol == 1) zeros = static_cast<int>(in.Get(4)) + 3;
    if (symbol == 2) zeros = static_cast<int>(in.Get(kCBits)) + 20;
    // The run is checked before i moves, so a damaged run cannot lead past the table.
    if (i + zeros > kNC) BadTable();
    i += zeros;  // already zero
  }
  if (!c.Build(lengths)) BadTable();
}

}  // namespace

// Empty input gives empty output. At the top of the loop, current is always the match found for
// pos.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data) {
  BitWriter out;
  MatchFinder finder(data);
  std::vector<Token> tokens;
  tokens.reserve(std::min(data.size(), kMaxBlockCodes));
  auto emit = [&](Token token) {
    tokens.push_back(token);
    // Written out as soon as the count reaches the largest value its 16-bit field can hold.
    if (tokens.size() == kMaxBlockCodes) {
      WriteBlock(out, tokens);
      tokens.clear();
    }
  };

  std::size_t pos = 0;
  MatchFinder::Match current = data.empty() ? MatchFinder::Match{} : finder.Find(0);
  while (pos < data.size()) {
    if (current.Length >= kMinMatch && current.Length < kLazyLimit && pos + 1 < data.size()) {
      // Lazy evaluation: a longer match one byte later wins over this one.
      const MatchFinder::Match next = finder.Find(pos + 1);
      if (next.Length > current.Length) {
        emit({data[pos], 0});
        ++pos;
        // pos has just moved to where next was found, so no new search is needed. The same test
        // then runs again, and several literals in a row may come before the match.
        current = next;
        continue;
      }
    }
    if (current.Length >= kMinMatch) {
      // Length 3 becomes symbol 256 and length 256 becomes 509; distance 1 becomes offset 0.
      emit({static_cast<std::uint16_t>(256 + current.Length - kMinMatch), static_cast<std::uint16_t>(current.Distance - 1)});
      pos += current.Length;
    } else {
      emit({data[pos], 0});
      ++pos;
    }
    if (pos < data.size()) current = finder.Find(pos);
  }
  if (!tokens.empty()) WriteBlock(out, tokens);
  return out.Finish();
}

std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> packed, std::size_t originalSize) {
  std::vector<std::uint8_t> out;
  if (originalSize == 0) return out;
  // Grow with what is really decoded, so a false length cannot claim memory up front.
  out.resize(std::min(originalSize, std::max<std::size_t>(packed.size() * 4, 1 << 16)));
  BitReader in(packed);
  // The numbers are the index bits of the lookup tables. Longer codes, up to 16 bits, go through
  // the slow path.
  DecoderCode t(8);
  DecoderCode c(12);
  DecoderCode p(8);
  std::size_t produced = 0;
  // A block with a count of 0 produces nothing, but it still takes bits, so the loop ends at the
  // latest when Overrun reports the end of the input.
  while (produced < originalSize) {
    std::uint32_t blockCodes = in.Get(16);
    if (in.Overrun()) Corrupt();
    ReadPtLengths(in, t, kNT, kTBits, kTSpecial);
    ReadCLengths(in, t, c);
    ReadPtLengths(in, p, kNP, kPBits, -1);
    for (; blockCodes > 0 && produced < originalSize; --blockCodes) {
      const int symbol = c.Decode(in);
      // Stop at once when the input has run out, rather than expanding zero padding up
      // to the claimed length first.
      if (symbol < 0 || in.Overrun()) Corrupt();
      if (symbol < 256) {
        if (produced == out.size()) out.resize(std::min(originalSize, out.size() * 2));
        out[produced++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      const std::size_t length = static_cast<std::size_t>(symbol) - 256 + kMinMatch;
      const int bits = p.Decode(in);
      if (bits < 0) Corrupt();
      std::size_t offset = static_cast<std::size_t>(bits);
      // Puts back the top bit that WriteBlock left out: bits = 3 with extra bits 01 gives 4 + 1 =
      // 5, so the distance is 6.
      if (bits > 1) offset = (std::size_t{1} << (bits - 1)) + in.Get(bits - 1);
      const std::size_t distance = offset + 1;
      // A match that reaches beyond the requested size is cut there.
      const std::size_t end = std::min(originalSize, produced + length);
      while (out.size() < end) out.resize(std::min(originalSize, out.size() * 2));
      // The block copy needs a source that is already written and does not overlap the target.
      // When the distance is shorter than the length, the loop must go byte by byte, since it
      // reads bytes it has just written: distance 1 and length 5 repeat the last byte five times.
      if (distance <= produced && distance >= length) {
        std::memcpy(&out[produced], &out[produced - distance], end - produced);
        produced = end;
      } else {
        for (; produced < end; ++produced) {
          out[produced] = distance <= produced ? out[produced - distance] : kWindowFill;
        }
      }
    }
    // The extra bits of the last offset are read after the check on its symbol, so the end of the
    // input is tested once more.
    if (in.Overrun()) Corrupt();
  }
  return out;
}

}  // namespace kslh5
