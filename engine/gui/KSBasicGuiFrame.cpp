/*
 * Drives a screen's delayed enabling and closing by counting move steps, and passes each change on
 * to the screen's controls. Controls are held by name and looked up at every use, so one that has
 * already gone is skipped and no stale pointer is kept.
 */
#include "gui/KSBasicGuiFrame.h"

#include "gui/KSBasicGuiControl.h"

namespace {

TKSBasicGuiControl* FindControl(const TSpriteEngine* engine, const std::string& name) {
  if (!engine) return nullptr;
  // The cast also gives null for a sprite of another class, so callers treat it like a missing
  // one.
  return dynamic_cast<TKSBasicGuiControl*>(engine->FindSprite(name));
}

}  // namespace

TKSBasicGuiFrame::TKSBasicGuiFrame(TSprite* parent) : TAnimatedSprite(parent) { Alive = true; }

void TKSBasicGuiFrame::DoMove(float delta) {
  TAnimatedSprite::DoMove(delta);
  if (!Alive) return;
  const int delay = GuiStyle().FrameDelay;
  if (EnablePending == 1) {
    ++EnableTicks;
    // With a FrameDelay of 3, the third step after the request activates the screen; Activate then
    // resets the counter for the next request.
    if (EnableTicks == delay) Activate();
  }
  if (Closing == 1) {
    ++CloseTicks;
    if (CloseTicks == delay) Kill();
  }
}

void TKSBasicGuiFrame::Kill() {
  for (const TChildren& child : Children) {
    if (TKSBasicGuiControl* control = FindControl(Engine(), child.Name)) control->Kill();
  }
  Children.clear();
  ChildCount = 0;
  TSprite::Kill();
}

void TKSBasicGuiFrame::Activate() {
  ChildrenEnabled = 1;
  EnablePending = 0;
  EnableTicks = 0;
  SetChildrenEnabled(true);
}

void TKSBasicGuiFrame::AddChild(const std::string& name) {
  // The 513th name raises the capacity to 1024, so the push_back below needs no further
  // allocation.
  GuiGrowInBlocks(Children, static_cast<std::size_t>(ChildCount) + 1);
  Children.push_back(TChildren{name});
  ChildCount = static_cast<int>(Children.size());
}

std::string TKSBasicGuiFrame::ChildName(int index) const {
  if (index < 0 || index >= ChildCount) return {};
  return Children[static_cast<std::size_t>(index)].Name;
}

void TKSBasicGuiFrame::SetChildrenEnabled(bool enabled) {
  ChildrenEnabled = enabled ? 1 : 0;
  for (const TChildren& child : Children) {
    if (TKSBasicGuiControl* control = FindControl(Engine(), child.Name)) control->SetEnabled(enabled);
  }
}

void TKSBasicGuiFrame::FadeOutChildren(std::uint8_t flag) {
  FadingOut = flag;
  if (flag != 1) return;
  const float speed = static_cast<float>(GuiStyle().FadeSpeed);
  for (const TChildren& child : Children) {
    if (TKSBasicGuiControl* control = FindControl(Engine(), child.Name)) control->FadeOut(255, 255, 255, speed);
  }
}
