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
    // A disable also cancels an enable still counting down, which would otherwise wake
    // the screen's buttons under the dialog that disabled them (the menu's Play under
    // the play dialog, opening it a second time).
    frame->EnablePending = 0;
    frame->EnableTicks = 0;
    frame->SetChildrenEnabled(false);
  }
}

void TKSBasicGUI::CloseScreen(std::string_view name) {
  // Hiding only marks the frame as closing, so the second lookup can still find it.
  HideScreen(name);
  EnableScreen(name, false);
}
