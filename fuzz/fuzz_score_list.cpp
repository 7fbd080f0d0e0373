// Stored score and item lists into the player data, straight through InitScore/InitItem and
// through the preference store with a whole load and save. Whatever the text, loading finishes
// (and says so once), and what it read survives a save and a reload unchanged.
#include "engine/log/log.h"
#include "engine/store/player_prefs.h"
#include "fuzz/fuzz_target.h"
#include "player/lumora_player_pref.h"
#include "player/player_data.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace {

using lumora::fuzz::Require;

// Load signals counted over the whole run. It is never reset, so a check compares it with a value
// taken just before the load.
int g_loads = 0;

// The input may be malformed, so its text is not expected to come back. What the first InitScore
// makes of it is the reference, and only text that ScoreToString wrote must survive a further
// round unchanged.
void CheckDirect(CPlayerData& data, std::string_view text) {
    data.InitScore(text);
    // A copy, because the next InitScore works on the same member.
    const CPlayerData::CIdDictionary read = data.scoreDict;
    const std::string written = data.ScoreToString();
    data.InitScore(written);
    Require(data.scoreDict == read, "a written score list reads back as the same dictionary");
    Require(data.ScoreToString() == written, "writing a read-back list gives the same text");

    data.InitItem(text);
    Require(data.itemDict == read, "item and score lists read alike");
    data.InitItem(data.ItemToString());
    Require(data.itemDict == read, "a written item list reads back as the same dictionary");
}

// Puts the same text under both list keys and the text keys, then follows it through load, save
// and reload. InitScore supplies the expected dictionary for both lists, which relies on
// CheckDirect having shown that the two parsers agree.
void CheckThroughStore(CPlayerData& data, std::string_view text) {
    data.InitScore(text);
    const CPlayerData::CIdDictionary expected = data.scoreDict;
    // Emptied so that the comparisons after the load cannot pass on entries left here by InitScore
    // or by CheckDirect.
    data.scoreDict.Clear();
    data.itemDict.Clear();

    const std::string stored(text);
    engine::MemoryPrefsBackend& backend = engine::PlayerPrefs::UseInMemory({
        {LumoraPlayerPref::FirstLogin, std::string("False")},
        {LumoraPlayerPref::Score, stored},
        {LumoraPlayerPref::Item, stored},
        {LumoraPlayerPref::DeviceType, stored},
        {LumoraPlayerPref::ID, stored},
        {LumoraPlayerPref::Token, stored},
    });
    data.Init();
    const int loadsBefore = g_loads;
    data.LoadData();
    Require(g_loads == loadsBefore + 1, "a load raises OnLoadDataCompleted exactly once");
    Require(data.scoreDict == expected, "the stored score list loads as InitScore reads it");
    Require(data.itemDict == expected, "the stored item list loads as InitItem reads it");
    Require(data.sUserID == stored && data.sToken == stored, "text keys load verbatim");

    Require(data.SaveData(), "an in-memory save commits");
    // A key that is missing or does not hold a string yields a marker text, so the lookup never
    // dereferences null.
    const auto saved = [&backend](const char* key) {
        const auto found = backend.Saved().find(key);
        const std::string* value =
            found == backend.Saved().end() ? nullptr : std::get_if<std::string>(&found->second);
        return value ? *value : std::string("<absent>");
    };
    Require(saved(LumoraPlayerPref::Score) == data.ScoreToString(), "the score list is saved");
    Require(saved(LumoraPlayerPref::Item) == data.ItemToString(), "the item list is saved");

    // This second load starts from the text SaveData wrote, where the first one started from the
    // raw input.
    data.Init();
    data.LoadData();
    Require(data.scoreDict == expected && data.itemDict == expected,
            "a saved list reloads unchanged");
}

}  // namespace

// Malformed inputs log on purpose; the console would only slow the search down.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One player object serves all inputs, so whatever an input leaves in it is still there for
    // the next; each check therefore fills the dictionaries itself before reading them.
    CPlayerData& player = CPlayerData::Instance();
    // Static, so the handler is connected on the first input only. Connecting again for each input
    // would add 2 to g_loads for one load on the second input, and the exactly-once check would
    // fail.
    static const engine::Connection counter = player.OnLoadDataCompleted.Connect([] { ++g_loads; });
    const std::string_view text = lumora::fuzz::AsText(data, size);
    CheckDirect(player, text);
    CheckThroughStore(player, text);
    return 0;
}
