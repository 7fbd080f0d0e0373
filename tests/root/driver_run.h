#pragma once

#include "engine/assets/asset_container.h"
#include "engine/assets/data_paths.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/log/log_capture.h"
#include "engine/store/memory_prefs_backend.h"
#include "engine/store/player_prefs.h"
#include "engine/time/clock.h"
#include "root/driver.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::test {

// A headless run of the root: virtual clock (1/30 s per frame), in-memory store, an empty data
// folder (every packaged file is missing, so loads fail fast and the flow goes on), and the log
// captured.
class DriverRun {
public:
    DriverRun()
        : m_clock(engine::VirtualClock::InstallNew()), m_prefs(engine::PlayerPrefs::UseInMemory()) {
        engine::Log::SetConsole(false);
        engine::DataPaths::SetData(m_data.Path());
        engine::AssetContainer::SetSynchronous(true);
        m_engine = std::make_unique<engine::Engine>();
    }

    // A root object carrying a Driver, woken once the setting is in place.
    Driver& AddDriver(bool bUseServerStorage = false) {
        engine::GameObject& object = engine::GameObject::Create("Driver");
        object.SetActive(false);
        Driver& driver = object.AddComponent<Driver>();
        driver.bUseServerStorage = bUseServerStorage;
        object.SetActive(true);
        return driver;
    }

    engine::Engine& Engine() { return *m_engine; }
    engine::VirtualClock& Clock() { return m_clock; }
    engine::MemoryPrefsBackend& Prefs() { return m_prefs; }
    engine::LogCapture& Log() { return m_log; }

    // The captured lines that begin with `prefix`, in order.
    [[nodiscard]] std::vector<std::string> LinesStartingWith(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : m_log.Texts()) {
            if (line.starts_with(prefix)) {
                found.push_back(line);
            }
        }
        return found;
    }
    // Index of the first captured line equal to `text`, or -1.
    [[nodiscard]] int IndexOf(std::string_view text, int from = 0) const {
        std::vector<std::string> lines = m_log.Texts();
        for (int i = from; i < static_cast<int>(lines.size()); ++i) {
            if (lines[static_cast<std::size_t>(i)] == text) {
                return i;
            }
        }
        return -1;
    }

private:
    engine::LogCapture m_log;
    TempDir m_data;
    engine::VirtualClock& m_clock;
    engine::MemoryPrefsBackend& m_prefs;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace lumora::test
