/*
 * Adds a reverberant tail to a buffer in place. The input is scaled down and fed to one bank of
 * delays per side, where parallel combs make the decaying echoes and all-passes in series thicken
 * them; the result is then blended with the dry signal. A mono buffer uses the left bank only.
 * ReverbTail works from the same feedback formula as the combs, so its estimate follows the size
 * setting.
 */
#include "tools/synth/reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace lumora::synth {
namespace {

// Mutually prime delays (in frames at 44.1 kHz) keep the echoes from piling up into a pitch.
constexpr std::array<std::size_t, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPasses{556, 441, 341, 225};
// Extra frames on each of the right side's delays, so the two tails differ and sound wide.
constexpr std::size_t kStereoSpread = 23;
constexpr double kInputGain = 0.015;
constexpr double kWetScale = 3.0;

double CombFeedback(const ReverbSettings& settings) {
    // Stays between 0.7 and 0.98; below 1 the echoes must die away. A size of 0.6 gives 0.868.
    return 0.7 + 0.28 * std::clamp(settings.size, 0.0, 1.0);
}

class Comb {
public:
    Comb(std::size_t length, double feedback, double damping)
        : m_buffer(length, 0.0), m_feedback(feedback), m_damping(damping) {}

    double Process(double in) {
        // The slot about to be overwritten is the oldest, so the buffer's length is the delay.
        const double out = m_buffer[m_cursor];
        // A low-pass inside the loop: every trip round loses more treble, and a damping of 0
        // leaves the echo unchanged.
        m_store = out * (1.0 - m_damping) + m_store * m_damping;
        m_buffer[m_cursor] = in + m_store * m_feedback;
        m_cursor = (m_cursor + 1) % m_buffer.size();
        return out;
    }

private:
    std::vector<double> m_buffer;
    double m_feedback;
    double m_damping;
    double m_store = 0.0;
    std::size_t m_cursor = 0;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : m_buffer(length, 0.0) {}

    double Process(double in) {
        const double delayed = m_buffer[m_cursor];
        // Half of the delayed value goes round again: an impulse of 1 comes out as -1 at once,
        // then as 1, 0.5, 0.25 at multiples of the length.
        m_buffer[m_cursor] = in + delayed * 0.5;
        m_cursor = (m_cursor + 1) % m_buffer.size();
        return delayed - in;
    }

private:
    std::vector<double> m_buffer;
    std::size_t m_cursor = 0;
};

class Side {
public:
    Side(const ReverbSettings& settings, std::size_t spread) {
        const double damping = 0.4 * std::clamp(settings.damping, 0.0, 1.0);
        for (const std::size_t length : kCombs) {
            m_combs.emplace_back(length + spread, CombFeedback(settings), damping);
        }
        for (const std::size_t length : kAllPasses) {
            m_allPasses.emplace_back(length + spread);
        }
    }

    double Process(double in) {
        double sum = 0.0;
        for (Comb& comb : m_combs) {
            sum += comb.Process(in);
        }
        for (AllPass& allPass : m_allPasses) {
            sum = allPass.Process(sum);
        }
        return sum;
    }

private:
    std::vector<Comb> m_combs;
    std::vector<AllPass> m_allPasses;
};

}  // namespace

void ApplyReverb(const ReverbSettings& settings, AudioBuffer& buffer) {
    Side left(settings, 0);
    Side right(settings, kStereoSpread);
    const double wet = settings.wet * kWetScale;
    const double width = std::clamp(settings.width, 0.0, 1.0);
    // The two shares add up to `wet` at any width: 1 keeps each tail on its own side, 0 puts the
    // same blend on both.
    const double wetSame = wet * (0.5 + 0.5 * width);
    const double wetCross = wet * (0.5 - 0.5 * width);
    const bool stereo = buffer.Channels() == 2;
    for (std::size_t frame = 0; frame < buffer.Frames(); ++frame) {
        if (stereo) {
            const double inLeft = buffer.At(frame, 0);
            const double inRight = buffer.At(frame, 1);
            const double in = (inLeft + inRight) * kInputGain;
            const double outLeft = left.Process(in);
            const double outRight = right.Process(in);
            buffer.At(frame, 0) = inLeft * settings.dry + outLeft * wetSame + outRight * wetCross;
            buffer.At(frame, 1) = inRight * settings.dry + outRight * wetSame + outLeft * wetCross;
        } else {
            const double in = buffer.At(frame, 0);
            // Doubled to match the stereo path, which sums two channels, so mono excites the
            // reverb as strongly as a centred stereo sound.
            buffer.At(frame, 0) = in * settings.dry + left.Process(2.0 * in * kInputGain) * wet;
        }
    }
}

double ReverbTail(const ReverbSettings& settings) {
    // The longest comb sets the decay; the damping only shortens it.
    const double loop = static_cast<double>(kCombs.back() + kStereoSpread) / kSampleRate;
    // Trips round the loop until the level has dropped to a thousandth. At size 0.6 that is about
    // 49 trips of 37 ms, or 1.9 s with the margin.
    const double passes = std::log(1e-3) / std::log(CombFeedback(settings));
    return loop * passes + 0.1;
}

}  // namespace lumora::synth
