/*
 * Turns catalogue entries into WAV files on several threads. Names are first resolved to jobs,
 * then the folder is created, and a full run clears stale files before rendering starts. The
 * workers share an index and a success flag, both atomic, and only read the job list.
 */
#include "tools/synth/sound_batch.h"

#include "tools/synth/catalogue.h"
#include "tools/synth/sound_renderer.h"
#include "tools/synth/wav_file.h"

#include "engine/log/log.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <system_error>
#include <thread>

namespace lumora::synth {
namespace {

void RemoveStale(const std::filesystem::path& dir) {
    std::set<std::string> current;
    for (const SoundDef& def : Catalogue()) {
        current.insert(SoundFileName(def.name));
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(".x.wav") && !current.contains(file)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

bool RenderSounds(const std::filesystem::path& dir, const std::vector<std::string>& names) {
    bool ok = true;
    // Jobs point into the catalogue instead of copying it, so its entries must stay in place until
    // the threads have joined.
    std::vector<const SoundDef*> jobs;
    if (names.empty()) {
        for (const SoundDef& def : Catalogue()) {
            jobs.push_back(&def);
        }
    } else {
        for (const std::string& name : names) {
            const SoundDef* def = FindSound(name);
            if (def == nullptr) {
                engine::Log::Error("No sound is called \"{}\"", name);
                ok = false;
            } else {
                jobs.push_back(def);
            }
        }
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        engine::Log::Error("Cannot create {}: {}", dir.string(), error.message());
        return false;
    }
    if (names.empty()) {
        RemoveStale(dir);
    }

    // The longest sounds start first, so the threads finish together.
    std::sort(jobs.begin(), jobs.end(), [](const SoundDef* a, const SoundDef* b) {
        // Length times channels estimates the work: a 48 s stereo song weighs 96.
        return a->seconds * a->channels > b->seconds * b->channels;
    });
    std::atomic<std::size_t> next{0};
    std::atomic<bool> allWritten{true};
    auto work = [&] {
        // Each fetch-and-increment is one atomic step, so no index is taken twice.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const std::optional<RenderedSound> sound = RenderSound(*jobs[i]);
            if (!sound || !WriteWav(dir / SoundFileName(jobs[i]->name), *sound)) {
                allWritten = false;
            }
        }
    };
    // hardware_concurrency may return 0, which the lower bound lifts to 1. Three jobs on eight
    // cores give three threads: two in the pool plus the caller.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                        std::max<std::size_t>(jobs.size(), 1));
    {
        // Leaving this block joins the pool, so allWritten is final when read below.
        std::vector<std::jthread> pool;
        for (std::size_t i = 1; i < threads; ++i) {
            pool.emplace_back(work);
        }
        work();
    }
    return ok && allWritten;
}

}  // namespace lumora::synth
