/*
 * Checks how pictures get into the image list, how they are cut into patterns, and how their
 * textures come and go with the device's renderer. Pictures arrive as surfaces, PNG bytes or
 * archive records; bytes that cannot be used are refused with a reason, while a damaged archive
 * record raises EKitDataFault. Image objects last longer than their textures: a texture disappears
 * with the renderer and returns on restore without reloading.
 */
#include "KitTestSupport.h"

#include "kit/KitArchive.h"
#include "kit/KitImages.h"

#include <filesystem>
#include <fstream>

namespace {

class TKitImagesTest : public TKitDeviceTest {
protected:
  TKitImages Images{Device};
};

}  // namespace

TEST_F(TKitImagesTest, LoadsAnImageRecordWithItsPatternSize) {
  TKitSurfacePtr picture = MakeSurface(64, 32, KitColor(10, 200, 30));
  TKitArchive archive;
  ASSERT_TRUE(archive.WriteRecord("walk.player", EncodePng(*picture), KitRecordImage, 16, 16));

  TKitImage* image = Images.LoadFromArchive(archive, "walk.player");
  ASSERT_NE(image, nullptr) << Images.LastError();
  EXPECT_EQ(image->Name(), "walk.player");
  EXPECT_EQ(image->Width(), 64);
  EXPECT_EQ(image->Height(), 32);
  EXPECT_EQ(image->PatternWidth(), 16);
  EXPECT_EQ(image->PatternHeight(), 16);
  // 64 / 16 = 4 columns times 32 / 16 = 2 rows.
  EXPECT_EQ(image->PatternCount(), 8);
  EXPECT_NE(image->Texture(), nullptr);
  // Cells run row by row.
  const SDL_Rect fifth = image->PatternRect(5);
  EXPECT_EQ(fifth.x, 16);
  EXPECT_EQ(fifth.y, 16);
  EXPECT_EQ(fifth.w, 16);
  EXPECT_EQ(image->PatternRect(8).x, 0);  // wraps into range
  // -1 wraps to the last pattern, 7, whose column 3 starts at x 48.
  EXPECT_EQ(image->PatternRect(-1).x, 48);
}

TEST_F(TKitImagesTest, ListOperationsByNameAndIndex) {
  TKitSurfacePtr picture = MakeSurface(8, 8, KitWhite);
  TKitImage* a = Images.AddSurface("GUI_panel.engine", *picture, 0, 0);
  TKitImage* b = Images.AddSurface("dust.particle", *picture, 4, 4);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Images.Count(), 2);
  // Names are found regardless of upper and lower case.
  EXPECT_EQ(Images.Find("gui_panel.ENGINE"), a);
  EXPECT_EQ(Images.Find("nothing.engine"), nullptr);
  EXPECT_EQ(Images.IndexOf("dust.particle"), 1);
  EXPECT_EQ(Images.IndexOf("nothing.engine"), -1);
  EXPECT_EQ(Images.Image(1), b);
  EXPECT_EQ(Images.Image(2), nullptr);
  EXPECT_EQ(Images.Image(-1), nullptr);
  EXPECT_EQ(a->PatternCount(), 1);
  EXPECT_EQ(b->PatternCount(), 4);

  // Loading a name again replaces the picture but keeps the object.
  TKitSurfacePtr bigger = MakeSurface(16, 8, KitWhite);
  // The same pointer comes back, so code that holds an image keeps working after its picture is
  // replaced.
  EXPECT_EQ(Images.AddSurface("dust.particle", *bigger, 4, 4), b);
  EXPECT_EQ(Images.Count(), 2);
  // The pattern count follows the new size: 16 / 4 times 8 / 4 is 8.
  EXPECT_EQ(b->PatternCount(), 8);

  // An index outside the list is ignored.
  Images.Remove(5);
  EXPECT_EQ(Images.Count(), 2);
  Images.Remove(0);
  EXPECT_EQ(Images.Count(), 1);
  EXPECT_EQ(Images.Find("GUI_panel.engine"), nullptr);
  // Removing entry 0 moves the later ones down, so an index kept across a removal no longer names
  // the same picture.
  EXPECT_EQ(Images.IndexOf("dust.particle"), 0);
  Images.Clear();
  EXPECT_EQ(Images.Count(), 0);
}

TEST_F(TKitImagesTest, BadPicturesAreRefusedWithAReason) {
  TKitArchive archive;
  const std::string garbage = "\x89PNG but not really";
  ASSERT_TRUE(archive.WriteRecord("bad.engine", std::vector<std::uint8_t>(garbage.begin(), garbage.end()),
                                  KitRecordImage, 4, 4));
  // A record that is there but does not decode is damaged data, not a missing picture.
  try {
    Images.LoadFromArchive(archive, "bad.engine");
    ADD_FAILURE() << "a damaged picture loaded";
  } catch (const EKitDataFault& fault) {
    EXPECT_NE(std::string(fault.what()).find("bad.engine"), std::string::npos) << fault.what();
  }
  // A missing record gives null and a reason instead of an exception.
  EXPECT_EQ(Images.LoadFromArchive(archive, "absent.engine"), nullptr);
  EXPECT_FALSE(Images.LastError().empty());

  // A PNG whose header claims 100000 x 100000 pixels is refused before decoding.
  TKitSurfacePtr picture = MakeSurface(8, 8, KitWhite);
  std::vector<std::uint8_t> forged = EncodePng(*picture);
  ASSERT_GT(forged.size(), 24u);
  // The width and height in the PNG header start at bytes 16 and 20, after 8 bytes of signature, 4
  // of length and 4 of chunk type. They are big-endian, so 00 01 86 A0 reads as 100000.
  for (std::size_t at : {16u, 20u}) {
    forged[at] = 0x00, forged[at + 1] = 0x01, forged[at + 2] = 0x86, forged[at + 3] = 0xA0;
  }
  EXPECT_EQ(Images.LoadFromMemory("huge.engine", forged, 0, 0), nullptr);
  EXPECT_NE(Images.LastError().find("out of range"), std::string::npos) << Images.LastError();
  EXPECT_EQ(Images.LoadFromMemory("short.engine", std::span(forged).first(12), 0, 0), nullptr);

  // A chunk whose length runs past the end, and a list cut before IEND, are refused
  // before the image library sees them.
  std::vector<std::uint8_t> overlong = EncodePng(*picture);
  // The signature takes 8 bytes and the whole IHDR chunk 25, so the next chunk's length starts at
  // byte 33. 0x10 in its top byte makes it at least 0x10000000.
  overlong[33] = 0x10;  // the length of the chunk after IHDR, now beyond 256 MB
  EXPECT_EQ(Images.LoadFromMemory("overlong.engine", overlong, 0, 0), nullptr);
  EXPECT_NE(Images.LastError().find("runs past the end"), std::string::npos) << Images.LastError();
  const std::vector<std::uint8_t> whole = EncodePng(*picture);
  // The closing IEND chunk is exactly 12 bytes: length, type and checksum, with no data.
  EXPECT_EQ(Images.LoadFromMemory("cut.engine", std::span(whole).first(whole.size() - 12), 0, 0), nullptr);
  EXPECT_NE(Images.LastError().find("truncated PNG chunk list"), std::string::npos) << Images.LastError();

  // A pattern 16 wide cannot be cut from a picture 8 wide.
  EXPECT_EQ(Images.AddSurface("toolarge.engine", *picture, 16, 4), nullptr);
  EXPECT_NE(Images.LastError().find("does not fit"), std::string::npos);
  EXPECT_EQ(Images.Count(), 0);
}

TEST_F(TKitImagesTest, TexturesFollowTheDeviceThroughLossAndRestore) {
  TKitSurfacePtr picture = MakeSurface(8, 8, KitWhite);
  TKitImage* image = Images.AddSurface("a.engine", *picture, 0, 0);
  ASSERT_NE(image->Texture(), nullptr);
  // Drops the renderer and with it the textures; the image object stays and keeps what it needs to
  // build a new one.
  Device.Finalise();
  EXPECT_EQ(image->Texture(), nullptr);
  // Pictures loaded without a renderer get their texture once there is one.
  TKitImage* later = Images.AddSurface("b.engine", *picture, 0, 0);
  EXPECT_EQ(later->Texture(), nullptr);
  ASSERT_TRUE(Device.Initialise());
  EXPECT_NE(image->Texture(), nullptr);
  EXPECT_NE(later->Texture(), nullptr);
}

TEST(KitImagesLifetime, ImagesMayOutliveOrPredeceaseTheirDevice) {
  auto device = std::make_unique<TKitDevice>();
  ASSERT_TRUE(device->Initialise());
  {
    TKitImages early(*device);
    TKitSurfacePtr picture = MakeSurface(8, 8, KitWhite);
    ASSERT_NE(early.AddSurface("a.engine", *picture, 0, 0), nullptr);
  }
  // Had the subscription remained, the next restore would call into a destroyed list.
  EXPECT_EQ(device->OnRestore.Count(), 0u);  // the list unsubscribed itself
  auto images = std::make_unique<TKitImages>(*device);
  TKitSurfacePtr picture = MakeSurface(8, 8, KitWhite);
  TKitImage* image = images->AddSurface("a.engine", *picture, 0, 0);
  // The device goes first here. The list must notice, clear its texture pointers, and later be
  // destroyed without touching the device.
  device.reset();  // textures go with the renderer
  EXPECT_EQ(image->Texture(), nullptr);
  images.reset();
}

TEST_F(TKitImagesTest, ADamagedRecordRaisesADataFaultNamingTheRecordAndTheArchive) {
  const std::string path = (std::filesystem::temp_directory_path() / "kit-images-damaged.ksdb").string();
  {
    TKitArchive archive;
    archive.FileName = path;
    TKitSurfacePtr picture = MakeSurface(32, 32, KitColor(10, 200, 30));
    ASSERT_TRUE(archive.WriteRecord("logo.image", EncodePng(*picture), KitRecordImage, 0, 0, false));
    ASSERT_TRUE(archive.Save()) << archive.LastError();
  }
  // The file is not restored between passes, so the changes add up: the byte differs from its
  // original by 0x01, then 0x5B, then 0xA4. It is never back at its original value.
  for (const std::uint8_t noise : {0x01, 0x5A, 0xFF}) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // Inside the record's bytes, past the PNG signature.
    file.seekg(20 + 30);
    const char old = static_cast<char>(file.get());
    // get has moved the position on by one, and a file stream needs a seek between reading and
    // writing.
    file.seekp(20 + 30);
    file.put(static_cast<char>(old ^ noise));
    // Closing writes the changed byte out before the archive opens the same file.
    file.close();
    TKitArchive archive;
    archive.FileName = path;
    archive.OpenMode = TKitArchiveMode::ReadOnly;
    // Opening still succeeds; the damage is reported only when the record is loaded.
    ASSERT_TRUE(archive.Open()) << archive.LastError();
    try {
      Images.LoadFromArchive(archive, "logo.image");
      ADD_FAILURE() << "a damaged record loaded";
    } catch (const EKitDataFault& fault) {
      const std::string what = fault.what();
      EXPECT_NE(what.find("\"logo.image\""), std::string::npos) << what;
      EXPECT_NE(what.find(path), std::string::npos) << what;
    }
    // The failed load must not leave a half-made entry under this name.
    EXPECT_EQ(Images.Find("logo.image"), nullptr);
  }
  std::filesystem::remove(path);
}
