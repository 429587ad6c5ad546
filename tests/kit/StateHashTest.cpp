// The state hasher: values that differ give different digests, the same values in the
// same order the same digest, whatever the host.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "kit/KitStateHash.h"

namespace {

std::uint64_t Digest(const std::function<void(TKitStateHash&)>& feed) {
  TKitStateHash hash;
  feed(hash);
  return hash.Value();
}

}  // namespace

TEST(KitStateHash, KnownDigestsAndHexForm) {
  // FNV-1a 64 of no bytes and of "a" (the published test values).
  TKitStateHash empty;
  EXPECT_EQ(empty.Value(), 0xcbf29ce484222325ull);
  EXPECT_EQ(empty.Hex(), "cbf29ce484222325");
  TKitStateHash a;
  a.AddBytes("a", 1);
  EXPECT_EQ(a.Value(), 0xaf63dc4c8601ec8cull);
}

TEST(KitStateHash, DifferentStatesDiffer) {
  struct TCase {
    const char* What;
    std::function<void(TKitStateHash&)> Left, Right;
  };
  const TCase cases[] = {
      {"a float's sign bit", [](TKitStateHash& h) { h.Add(0.0f); }, [](TKitStateHash& h) { h.Add(-0.0f); }},
      {"a float's last bit", [](TKitStateHash& h) { h.Add(1.0f); },
       [](TKitStateHash& h) { h.Add(std::nextafter(1.0f, 2.0f)); }},
      {"where strings split", [](TKitStateHash& h) { h.AddAll("ab", "c"); },
       [](TKitStateHash& h) { h.AddAll("a", "bc"); }},
      {"the order of values", [](TKitStateHash& h) { h.AddAll(1, 2); }, [](TKitStateHash& h) { h.AddAll(2, 1); }},
      {"a high byte", [](TKitStateHash& h) { h.Add(std::uint64_t{1}); },
       [](TKitStateHash& h) { h.Add(std::uint64_t{1} | (std::uint64_t{1} << 56)); }},
      {"an empty string against none", [](TKitStateHash& h) { h.Add(""); }, [](TKitStateHash&) {}},
  };
  for (const TCase& c : cases) EXPECT_NE(Digest(c.Left), Digest(c.Right)) << c.What;
  EXPECT_EQ(Digest([](TKitStateHash& h) { h.AddAll(1.5f, "x", true, -3); }),
            Digest([](TKitStateHash& h) { h.AddAll(1.5f, "x", true, -3); }));
}
