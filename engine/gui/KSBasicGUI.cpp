/*
 * Looks a screen's frame up by name on each call and sets its state; the delayed part of closing
 * and enabling is done by the frame's own DoMove.
 */
#include "gui/KSBasicGUI.h"

#include "gui/KSBasicGuiFrame.h"
#include "gui/KSGuiBuild.h"

using KSGuiBuild::Find;

void TKSBasicGUI::HideScreen(std::string_view name) {
  TKSBasicGuiFrame* frame = Find<TKSBasicGuiFrame>(name);
  if (!frame) return;
  frame->FadeOutChildren(1);
  frame->Closing = 1;
}

void TKSBasicGUI::EnableScreen(std::string_view name, bool enabled) {
  TKSBasicGuiFrame* frame = Find<TKSBasicGuiFrame>(name);
  if (!frame) return;
  if (enabled) {
    frame->EnablePending = 1;
  } else {
    frame->SetChildrenEnabled(false);
  }
}

void TKSBasicGUI::CloseScreen(std::string_view name) {
  // Hiding only marks the frame as closing, so the second lookup can still find it.
  HideScreen(name);
  EnableScreen(name, false);
}
