#pragma once
// The frame of one GUI screen: keeps its controls' sprite names and enables, fades out
// and releases them by looking each name up in the sprite engine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/Sprites.h"

struct TChildren {
  std::string Name;
};

class TKSBasicGuiFrame : public TAnimatedSprite {
 public:
  explicit TKSBasicGuiFrame(TSprite* parent);
  const char* ClassName() const override { return "TKSBasicGuiFrame"; }

  void DoMove(float delta) override;
  // Kills every child that exists, empties the list and releases the frame once.
  virtual void Kill();
  virtual void Activate();

  void AddChild(const std::string& name);
  // The name at index; empty when out of range.
  std::string ChildName(int index) const;
  void SetChildrenEnabled(bool enabled);
  // Flag 1: every existing child fades out from white at alpha 255 to alpha 0.
  void FadeOutChildren(std::uint8_t flag);

  std::uint8_t ChildrenEnabled = 1;
  std::uint8_t Closing = 0;
  int CloseTicks = 0;
  std::uint8_t EnablePending = 0;
  int EnableTicks = 0;
  std::uint8_t FadingOut = 0;
  int ChildCount = 0;
  std::vector<TChildren> Children;
};

// Before an entry is added: the capacity becomes the smallest multiple of 512 that holds
// count entries, if it is smaller (the toolkit's name, item and line arrays grow so).
template <typename T>
void GuiGrowInBlocks(std::vector<T>& entries, std::size_t count) {
  constexpr std::size_t block = 512;
  const std::size_t wanted = (count + block - 1) / block * block;
  if (entries.capacity() < wanted) entries.reserve(wanted);
}
