/*
 * Turns source folders into container files, one container per source file. Pack first walks the
 * sources on the calling thread, turning files into jobs and recording which container path each
 * one claims. Several threads then encode the jobs, each job filling its own outcome slot. After
 * the threads have joined, the outcomes are counted and containers with no claim are deleted. The
 * claim map links the first and last steps: it catches two sources that want the same container
 * and tells the cleanup what to keep.
 */
#include "engine/assets/container_packer.h"

#include "engine/assets/container_format.h"
#include "engine/assets/container_reader.h"
#include "engine/assets/container_writer.h"
#include "engine/assets/source_mapping.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Job {
    fs::path source;
    SourceMapping::Target target;
};

// An empty `error` with `written` false means the container was already up to date.
struct Outcome {
    std::string error;
    bool written = false;
};

std::optional<std::string> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        return std::nullopt;
    }
    return bytes;
}

// Writes to a temporary sibling and renames it over the target, so a failed write leaves the
// earlier file as it was. The stream lives in its own block so that it is closed before the
// rename.
bool WriteBytes(const fs::path& path, const std::string& bytes) {
    std::error_code error;
    // The error is not tested here: without the folder the open below fails, and the flush check
    // then returns false.
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

Outcome PackOne(const Job& job, const fs::path& output) {
    const auto bad = [&](const std::string& why) {
        return Outcome{"bad source file " + job.source.string() + ": " + why, false};
    };
    std::optional<std::string> bytes = ReadBytes(job.source);
    if (!bytes) {
        return bad("cannot be read");
    }
    SourceMapping::Packed packed = SourceMapping::Pack(job.target, std::move(*bytes));
    if (!packed.error.empty()) {
        return bad(packed.error);
    }
    const std::string container = EncodeContainer({packed.entry});
    const fs::path destination = output / job.target.container;
    // Identical bytes end the job here, before the check and the write. A missing destination
    // reads as nullopt, which never equals the container, so it goes on to be written.
    if (ReadBytes(destination) == container) {
        return {};
    }
    // The bytes are checked by the same reader the game uses before they replace anything.
    const ContainerReader::Result check = ContainerReader::Decode(container);
    if (!check.Ok()) {
        return bad(check.error);
    }
    if (!WriteBytes(destination, container)) {
        return {"cannot write " + destination.string(), false};
    }
    if (ReadBytes(destination) != container) {
        return {"written container " + destination.string() + " does not read back", false};
    }
    return {{}, true};
}

// Compares normalised paths as text without asking the disk: `a/./b` matches `a/b`, but an
// absolute path does not match its relative form, so exclusions must be spelled from the same base
// as the root.
bool IsExcluded(const fs::path& path, const std::vector<fs::path>& excluded) {
    const fs::path normal = path.lexically_normal();
    return std::any_of(excluded.begin(), excluded.end(),
                       [&](const fs::path& skip) { return skip.lexically_normal() == normal; });
}

void Collect(const ContainerPacker::Source& source, std::vector<Job>& jobs,
             std::map<std::string, fs::path>& claimed, ContainerPacker::Report& report) {
    std::error_code error;
    if (!fs::is_directory(source.root, error)) {
        return;
    }
    fs::recursive_directory_iterator walk(source.root,
                                          fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        const fs::directory_entry& entry = *walk;
        if (IsExcluded(entry.path(), source.excluded)) {
            // Keeps the walk from descending into an excluded folder; `continue` alone would skip
            // just the folder's own entry.
            walk.disable_recursion_pending();
            continue;
        }
        if (!entry.is_regular_file(error)) {
            continue;
        }
        const std::string relative = entry.path().lexically_relative(source.root).generic_string();
        std::optional<SourceMapping::Target> target = SourceMapping::Map(relative);
        if (!target) {
            continue;
        }
        // The first source to claim a container keeps it and is still packed. `icon.png` and
        // `icon.txt` in one folder both want `icon.android`, so whichever is met second is
        // reported instead.
        const auto [at, fresh] = claimed.emplace(target->container, entry.path());
        if (!fresh) {
            report.errors.push_back("source files " + at->second.string() + " and " +
                                    entry.path().string() + " both map to " + target->container);
            continue;
        }
        jobs.push_back({entry.path(), std::move(*target)});
    }
    if (error) {
        report.errors.push_back("cannot walk " + source.root.string() + ": " + error.message());
    }
}

void RemoveStale(const fs::path& output, const std::map<std::string, fs::path>& claimed,
                 ContainerPacker::Report& report) {
    std::error_code error;
    if (!fs::is_directory(output, error)) {
        return;
    }
    // Paths are gathered first and deleted after the walk, so nothing is removed under a running
    // directory iterator.
    std::vector<fs::path> stale;
    std::vector<fs::path> folders;
    for (fs::recursive_directory_iterator walk(output, error);
         !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        const fs::path& path = walk->path();
        if (walk->is_directory(error)) {
            folders.push_back(path);
            continue;
        }
        const std::string relative = path.lexically_relative(output).generic_string();
        const bool container = path.extension() == container_format::kExtension;
        if (container && !claimed.contains(relative)) {
            stale.push_back(path);
        }
    }
    for (const fs::path& path : stale) {
        if (fs::remove(path, error)) {
            ++report.removed;
        }
    }
    // Deepest first, so emptied parents go too; fs::remove leaves non-empty folders alone.
    std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) {
        // A child's path begins with its parent's and is longer, so comparing lengths is enough to
        // put the child first.
        return a.string().size() > b.string().size();
    });
    for (const fs::path& folder : folders) {
        if (fs::is_empty(folder, error)) {
            fs::remove(folder, error);
        }
    }
}

}  // namespace

ContainerPacker::Report ContainerPacker::Pack(const std::vector<Source>& sources,
                                              const fs::path& output) {
    Report report;
    try {
        std::vector<Job> jobs;
        std::map<std::string, fs::path> claimed;
        for (const Source& source : sources) {
            Collect(source, jobs, claimed, report);
        }
        // Sized before the threads start, so each job has its own element and the vector never
        // reallocates under the workers.
        std::vector<Outcome> outcomes(jobs.size());
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            // The atomic increment hands out each index once, so a thread that finishes early
            // simply takes the next job.
            for (std::size_t i = next++; i < jobs.size(); i = next++) {
                // An exception leaving a thread's function would end the process, so it is caught
                // here and becomes this job's error.
                try {
                    outcomes[i] = PackOne(jobs[i], output);
                } catch (const std::exception& failure) {
                    outcomes[i] = {jobs[i].source.string() + ": " + failure.what(), false};
                }
            }
        };
        const std::size_t threads =
            std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
        std::vector<std::thread> workers;
        // Starts at 1 because this thread runs `work` too: 8 hardware threads and 3 jobs start 2
        // workers, and a single job starts none.
        for (std::size_t i = 1; i < std::min(threads, jobs.size()); ++i) {
            workers.emplace_back(work);
        }
        work();
        for (std::thread& worker : workers) {
            worker.join();
        }
        // Goes through the outcomes in job order, so the order of the messages does not depend on
        // which thread finished first.
        for (const Outcome& outcome : outcomes) {
            if (!outcome.error.empty()) {
                report.errors.push_back(outcome.error);
            } else if (outcome.written) {
                ++report.written;
            } else {
                ++report.unchanged;
            }
        }
        // A source that failed to pack still has its claim, so its earlier container, if there is
        // one, stays in place.
        RemoveStale(output, claimed, report);
    } catch (const std::exception& failure) {
        report.errors.push_back(std::string("packing failed: ") + failure.what());
    }
    return report;
}

}  // namespace engine
