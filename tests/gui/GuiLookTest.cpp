// Every control drawn with the game's own pictures and fonts (the built images.ksdb),
// written to gui_controls.png in the test's folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GuiTestEngine.h"
#include "gui/KSButton.h"
#include "gui/KSCheckBox.h"
#include "gui/KSEdit.h"
#include "gui/KSForm.h"
#include "gui/KSListBox.h"
#include "gui/KSMemo.h"
#include "gui/KSProfilePanel.h"
#include "gui/KSTrackBar.h"
#include "kit/KitArchive.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"

namespace {

// Draws a set of GUI controls with pictures and fonts from the built archive and saves one frame
// as a PNG. The fixture first replaces the generated pictures and test font of the small engine
// with the archive's, and skips the test when the archive does not exist. The test then places the
// controls through Make, wires the slider and the list to their parts by name, lets the fade-in
// pass, moves the pointer, and takes the shot. What it checks by itself is small: the button's
// picture name, a successful save and one lit pixel.
const std::string ArchivePath = std::string(SENTINEL_GAME_DIR) + "/data/images.ksdb";

class GuiLook : public TGuiTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(ArchivePath)) GTEST_SKIP() << "no built " << ArchivePath;
    Archive.FileName = ArchivePath;
    Archive.OpenMode = TKitArchiveMode::ReadOnly;
    ASSERT_TRUE(Archive.Open()) << Archive.LastError();
    TKSEngine& e = EngineObject;
    // The base constructor has already filled both lists with grey pictures and a test font,
    // partly under these same names. They are emptied first so that what gets drawn comes from the
    // archive.
    e.Images->Clear();
    e.Fonts->Clear();
    for (const char* key : {"nil.engine", "GUI_button.engine", "GUI_form.engine", "GUI_checkboxtrue.engine",
                            "GUI_checkboxfalse.engine", "GUI_edit.engine", "GUI_listboxbutton.engine",
                            "GUI_listboxtrackbutton.engine", "GUI_trackbar.engine", "GUI_trackbarbutton.engine"}) {
      ASSERT_NE(e.Images->LoadFromArchive(Archive, key), nullptr) << key << ": " << e.Images->LastError();
    }
    e.BigFont = e.Fonts->LoadFromArchive(Archive, "GUI_Big_EastEurope.xml", "GUI_Big_EastEurope.font");
    e.SmallFont = e.Fonts->LoadFromArchive(Archive, "GUI_Small_EastEurope.xml", "GUI_Small_EastEurope.font");
    // A font index of 0 is valid and a negative one means the load failed, hence the comparison
    // with 0.
    ASSERT_GE(e.BigFont, 0) << e.Fonts->LastError();
    ASSERT_GE(e.SmallFont, 0) << e.Fonts->LastError();
  }
  template <typename T>
  T* Make(const std::string& name, float x, float y, int z) {
    // Nothing in the test deletes the control. It is tied to the sprite engine passed here, which
    // the base destructor resets.
    auto* control = new T(&Sprites());
    control->Name = name;
    control->X = x;
    control->Y = y;
    control->SetZ(z);
    return control;
  }

  TKitArchive Archive;
};

TEST_F(GuiLook, EveryControlDrawsWithTheGamePicturesAndFonts) {
  auto* panel = Make<TKSProfilePanel>("Panel", 400, 10, 101);
  panel->Caption = "Welcome Jo!";
  panel->LinkText = "(If this is not you, click here.)";
  auto* form = Make<TKSForm>("Form", 400, 300, 100);
  form->Caption = "Options";
  form->TopMargin = 30;
  form->Line1 = "Line one of the form";
  // The slider refers to its knob by name, so the knob exists and is named first. Its Z of 102
  // puts it over the track's 101.
  auto* knob = Make<TKSTrackBarButton>("Slider_Button", 400, 175, 102);
  auto* slider = Make<TKSTrackBar>("Slider", 400, 175, 101);
  slider->KnobName = knob->Name;
  slider->Caption = "Music:";
  slider->TrackWidth = slider->Width;
  slider->Max = 100;
  slider->SetPosition(75);
  auto* box = Make<TKSCheckBox>("Box", 400, 220, 101);
  box->Caption = "Full screen";
  box->CaptionShift = 10;
  box->SetChecked(true);
  auto* edit = Make<TKSEdit>("Edit", 400, 265, 101);
  edit->SetText("Jonathan");
  edit->CaretPos = 8;
  edit->Anchor = 5;
  const float row = EngineObject.Fonts->Font(EngineObject.SmallFont)->TextHeight(" ");
  auto* up = Make<TKSUpDownButton>("List_Up", 0, 0, 102);
  // 505 is the list's right edge: centre 400 plus half of the width 210. An arrow 16 pixels wide
  // gets X = 505 - 8 - 3 = 494.
  up->X = 505.0f - static_cast<float>(up->Width) / 2.0f - 3.0f;
  up->Y = static_cast<float>(up->Height) / 2.0f + 314.0f;
  auto* down = Make<TKSUpDownButton>("List_Down", up->X, 0, 102);
  down->MirrorY = true;
  // Each row takes the text height plus one pixel. With a height of 15, four rows end at 64 + 310
  // = 374, and an arrow 16 pixels high gets Y = 374 - 8 - 2 = 364.
  down->Y = (row + 1.0f) * 4.0f + 310.0f - static_cast<float>(down->Height) / 2.0f - 2.0f;
  auto* thumb = Make<TKSTrackButton>("List_Thumb", up->X, 0, 102);
  thumb->Y = (row + 1.0f) * 4.0f + static_cast<float>(thumb->Height / 2) + 313.0f;
  auto* list = Make<TKSListBox>("List", 400, 310, 101);
  list->Width = 210;
  list->VisibleRows = 4;
  list->UpButtonName = up->Name;
  list->DownButtonName = down->Name;
  list->ThumbName = thumb->Name;
  for (const char* name : {"Anna", "Bartek", "Celina", "Dorota", "Emil", "Fryderyk"}) list->AddItem(name);
  // Six items less four visible rows gives 2, the top index at which the last page shows items 2
  // to 5.
  list->MaxTopIndex = list->ItemCount - list->VisibleRows;
  list->ItemIndex = 2;
  auto* memo = Make<TKSMemo>("Memo", 400, 440, 102);
  memo->ViewHeight = 60;
  memo->LineSpacing = 0;
  memo->AddLine("1. Anna   10000", GuiStyle().HoverColor, EngineObject.SmallFont);
  memo->AddLine("2. Bartek   5000", GuiStyle().DimColor, EngineObject.SmallFont);
  memo->Layout();
  auto* button = Make<TKSButton>("Done", 400, 540, 101);
  button->Caption = "Done";
  // The same 30 steps that StepUntilIn uses for the fade-in, here with a draw before each one so
  // the controls are also drawn half faded.
  for (int i = 0; i < 30; ++i) {
    DrawFrame();
    Step(1);
  }
  list->SelectItem("Celina");
  MouseMove(400, 540);  // the button is hovered
  // One and a half text heights below ListTop: with a height of 15 that adds 22.5, and the cast
  // drops the fraction. The pointer thus crosses the list before it returns to the button.
  MouseMove(330, static_cast<int>(list->ListTop + row * 1.5f));
  MouseMove(400, 540);
  Step(1);
  DrawFrame();
  EXPECT_EQ(button->ImageName, "GUI_button.engine");
  ASSERT_TRUE(EngineObject.Device->SaveScreenshot("gui_controls.png"));
  // Pixels are stored row by row, 800 to a row, so this reads x = 250, y = 300. The mask removes
  // the top byte, otherwise opaque black would also count as non-zero.
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(EngineObject.Device->ReadScreen(pixels));
  // The form covers the middle of the screen.
  EXPECT_NE(pixels[300 * 800 + 250] & 0x00FFFFFFu, 0u);
}

}  // namespace
