// The preferences file as the platform opens it. Contract: no crash; a file that is not accepted is moved
// aside byte for byte and the run starts empty; an accepted file is left as it was, and what it holds saves
// to a file that opens to the same values (saved again, the same text).
#include "FuzzSupport.h"

#include <engine/platform/Preferences.h>

#include <persistence/PersistancePlayerPrefsManager.h>

namespace {

using engine::platform::Preferences;
namespace fs = std::filesystem;

// Saves everything the preferences hold (a write happens only after a change).
std::string SaveAll(Preferences& preferences, const fs::path& path) {
    const std::string probe = "\x01probe";
    FUZZ_CHECK(!preferences.HasKey(probe));
    preferences.SetInt(probe, 1);
    preferences.DeleteKey(probe);
    FUZZ_CHECK(preferences.Save());
    return doorzone::fuzz::ReadFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fuzz = doorzone::fuzz;
    static const bool silenced = (fuzz::SilenceLog(), true);
    static_cast<void>(silenced);
    fuzz::ClearScratch();
    const fs::path path = fuzz::ScratchFolder() / "prefs.json";
    const std::string bytes(fuzz::AsText(data, size));
    fuzz::WriteFile(path, bytes);

    Preferences preferences(path.string());
    if (!fs::exists(path)) {
        FUZZ_CHECK(fuzz::ReadFile(path.string() + ".corrupt") == bytes);
        // The typed layer over empty preferences: missing keys give defaults, never a crash.
        doorzone::PersistancePlayerPrefsManager manager(preferences);
        FUZZ_CHECK(!manager.HasKey("Vibration") && manager.GetValue<bool>("Vibration", true));
        return 0;
    }
    FUZZ_CHECK(fuzz::ReadFile(path) == bytes);
    FUZZ_CHECK(!fs::exists(path.string() + ".corrupt"));

    const std::string saved = SaveAll(preferences, path);
    Preferences reopened(path.string());
    FUZZ_CHECK(fs::exists(path));
    FUZZ_CHECK(SaveAll(reopened, path) == saved);
    return 0;
}
