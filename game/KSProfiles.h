#pragma once
// The profiles store: player profiles with their progress, the display and sound
// settings, the high-score table and the restart-from-options flag. Kept as INI text in
// one stream of a packed-stream container (the save file, "profiles.sav").
//
// The store needs no engine: the settings' defaults, the renderer probe and the source
// of the live sound volumes are handed in, so it can be built and tested on its own.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "KSEngine.h"
#include "KSProfileStore.h"
#include "game/KSJourney.h"
#include "kit/KitFiles.h"

class TPackedStreams;

// Trophies won, numbered 1..8 as the game counts them.
struct TTrophies {
  static constexpr int Count = 8;

  bool& operator[](int number) { return Won.at(static_cast<std::size_t>(number - 1)); }
  bool operator[](int number) const { return Won.at(static_cast<std::size_t>(number - 1)); }
  bool operator==(const TTrophies&) const = default;

  std::array<bool, Count> Won{};
};

// One player profile.
struct TProfile {
  std::string Name;
  bool UnKey = false;          // keyboard control unlocked (whole game completed once)
  int Points = 0;              // score of the running game
  int Lifes = 4;
  bool Continue = false;       // a game is in progress and can be continued
  bool Tutorial = true;        // show the level tutorial before a level
  bool TutorialBonus = true;   // show the catapult tutorial before a catapult stage
  int Progress = 1;            // current step 1..99
  int Level = 1;               // steps up to Progress that are not bonus levels
  bool LevelFlag = false;      // run-time only: hero on foot in the running level
  int BonusAddons = 0;         // stones carried to the next catapult stage
  TTrophies Trophy;

  bool operator==(const TProfile&) const = default;
};

struct THighScore {
  std::string Name;
  int Points = 0;

  bool operator==(const THighScore&) const = default;
};

struct TKSVolumes {
  int Music = 0;
  int Fx = 0;
};

// Live volumes to save; nullopt when there is no sound engine (the fields are saved).
using TKSVolumeSource = std::function<std::optional<TKSVolumes>()>;
// The volumes of Engine->SoundEngine when the engine and its sound engine exist.
std::optional<TKSVolumes> EngineSoundVolumes();

// Whether the hardware-accelerated device should be used.
using TKSRendererProbe = std::function<bool()>;
// True when SDL offers an accelerated render driver (asks SDL; creates no window).
bool AcceleratedRendererAvailable();


class TKSProfiles : public TKSProfileStore {
 public:
  static constexpr int HighScoreCount = 6;
  static constexpr int ReserveBlock = 512;
  // The most profiles the store holds; a save claiming more is read up to this bound.
  static constexpr int MaxProfiles = 1000;
  // A save file larger than this is taken as damaged (ample for MaxProfiles profiles).
  static constexpr std::size_t MaxSaveBytes = 4u << 20;

  using TFileWriter = std::function<bool(const std::string& path, std::span<const std::uint8_t> bytes,
                                         const TKitDurableWrite& options, std::string* error)>;

  // streams: the engine's container; its Key enciphers the save (written enciphered,
  // not compressed). It must outlive the store and is never changed by it. An empty
  // savePath is a game without a save folder: Load reads nothing, Save writes nothing
  // and fails. defaults: the settings a store without a save starts with (the engine's
  // DefaultSettings).
  TKSProfiles(std::string savePath, const TPackedStreams& streams, TKSSettings defaults = {},
              TKSRendererProbe rendererProbe = AcceleratedRendererAvailable,
              TKSVolumeSource volumeSource = EngineSoundVolumes);
  TKSProfiles(const TKSProfiles&) = delete;
  TKSProfiles& operator=(const TKSProfiles&) = delete;

  // Reads the save file, or its previous generation ("<save>.1") when the newest one is
  // missing, damaged or unreadable. False when neither loads: then the settings are the
  // defaults and there are no profiles. A damaged file stays as it is and a copy is
  // kept beside it as "<file>.bad". LoadNotice() tells what the player should know.
  bool Load();
  // Writes the save file, keeping the one it replaces as "<save>.1". False when the
  // text cannot be built or written, or when the newest save could not be read (or a
  // damaged one could not be copied aside): nothing is then written over it.
  // LastSaveError() says why.
  bool Save() override;
  // What the last Load found that the player should be told (a restored previous save,
  // a damaged or unreadable file); empty when all was well or there was no save yet.
  const std::string& LoadNotice() const override { return loadNotice_; }
  // Why the last Save failed; empty after a successful one.
  const std::string& LastSaveError() const override { return saveError_; }
  // Removes the temporary files of saves cut short by a killed process.
  int RemoveStaleTemporaries() const;
  std::string PreviousPath() const { return savePath_ + ".1"; }
  // Loads from the bytes of a save file instead of the file (same rules as Load).
  bool LoadFromBytes(std::span<const std::uint8_t> bytes);
  // The save file's bytes as Save would write them; nullopt when they cannot be built.
  std::optional<std::vector<std::uint8_t>> SaveToBytes();

  // ActualProfile := index (always); the profile when index is valid, else nullptr.
  TProfile* SelectProfile(int index);
  // The current profile, or nullptr when ActualProfile is not a valid index.
  TProfile* Current();
  const TProfile* Current() const;
  // True when a profile's name equals name, letter case ignored.
  bool NameExists(std::string_view name) const;
  // The index of the profile of that name (letter case ignored); -1 when there is none.
  int IndexOfName(std::string_view name) const;
  // Appends a copy; the new index, or -1 when the store is full (MaxProfiles).
  int AddProfile(const TProfile& profile);
  void DeleteProfile(int index);
  // Grows the array to whole blocks of ReserveBlock entries holding at least count.
  void Reserve(int count);
  // Resets the current profile's game (Name and UnKey kept); false when there is no
  // current profile.
  bool ResetProgress();
  // False when the name exists (any letter case) or the store is full; otherwise adds
  // and selects a fresh profile of that name.
  bool CreateProfile(const std::string& name);

  static std::array<THighScore, HighScoreCount> DefaultHighScores();

  // What the engine asks of the store.
  bool StartAtStep(int step) override;
  std::string ContinueAtStep(int step) override;
  void KeepSavesInMemory() override;
  std::string DumpLines() const override;
  void HashState(TKitStateHash& hash) const override;
  int SelectedIndex() const override { return ActualProfile; }
  int Count() const override { return ProfilesCount; }
  int CurrentGameType() const override { return GameType; }
  // The current profile's name; empty when there is none.
  std::string CurrentName() const;
  // The names of the profiles in their order.
  std::vector<std::string> Names() const;

  const std::string& SavePath() const { return savePath_; }
  // Capacity of Items (entries beyond ProfilesCount are unused).
  std::size_t Capacity() const { return Items.size(); }

  // Replaces how the save's bytes reach the disk (tests inject failures here).
  TFileWriter WriteFile;

  int ActualProfile = -1;
  int ProfilesCount = 0;
  int GameType = 0;            // not saved
  std::vector<TProfile> Items;  // ProfilesCount used entries
  std::array<THighScore, HighScoreCount> HighScores;

 private:
  void ApplyDefaults();
  bool ProbeRenderer() const;
  bool LoadText(std::string_view text);
  std::string BuildText() const;
  enum class TFileState { Missing, Loaded, Damaged, Unreadable };
  // Reads and loads one generation; why says what is wrong with it.
  TFileState LoadFile(const std::string& path, std::string& why);
  // Copies a damaged file to "<path>.bad"; false when the copy cannot be made.
  bool KeepDamagedCopy(const std::string& path, std::string& why) const;
  // Whether the previous generation may be replaced by the newest save.
  bool MayReplacePrevious() const;
  // The save's stream: the file's name with the extension ".ini".
  std::string StreamName() const;

  std::string savePath_;
  const TPackedStreams& streams_;
  TKSSettings defaults_;
  TKSRendererProbe rendererProbe_;
  TKSVolumeSource volumeSource_;
  std::string loadNotice_;
  std::string saveError_;
  // Why the last LoadFromBytes failed.
  std::string damage_;
  // Set when the newest save could not be read or could not be kept aside: saving
  // would write over what may be the player's only copy.
  std::string saveRefused_;
  // The newest save was damaged and is kept as .bad: the next save replaces it without
  // pushing it into the previous generation's place.
  bool replaceNewestInPlace_ = false;
};

// The engine's store as the game's profile store; nullptr when the engine has none.
TKSProfiles* GameProfiles(const TKSEngine& engine);
// The current profile of the engine's store, or nullptr when there is none.
TProfile* CurrentProfile(const TKSEngine& engine);
// Makes the store for the engine's save path and loads it (what the engine installs).
TKSOwned<TKSProfileStore> MakeEngineProfiles(TKSEngine& engine);
