/*
 * Computes each sound as a buffer of float samples and packs such buffers into WAV files. A clip
 * method sizes a silent buffer from a length in seconds, mixes tones and noise into it, and
 * finishes with Normalised, so the gains inside a clip only set the balance between its parts. No
 * state survives a call, which makes a clip's samples independent of the order in which clips are
 * made. WriteWav gets its bytes from EncodeWav, which expects samples already scaled to [-1, 1]
 * and clips whatever lies outside.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace {

constexpr double Tau = 2.0 * std::numbers::pi;

// Cuts off a fraction of a sample, so a start and a length converted separately may not add up
// exactly to the converted total. Code that mixes at an offset therefore checks or wraps its
// index.
std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * SoundSynth::SampleRate); }

/// Frequency of a note counted in semitones from A4 (440 Hz).
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

/// A small fixed-seed noise source, so every build writes the same bytes.
class Noise {
public:
    // A linear congruential step that relies on unsigned overflow wrapping at 2^32. The low 8
    // bits, the least random ones, are dropped; the remaining 24 fit a float exactly and map to -1
    // up to just under 1.
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    std::uint32_t state_ = 12345u;
};

/// Adds a bell-like tone (a sine and two soft overtones with an exponential decay) at `start`.
/// With `wrap` the tone continues from the beginning of the buffer past its end (loops).
void Bell(std::vector<float>& out, double start, double frequency, double length, double gain, double decay,
          bool wrap = false) {
    const std::size_t first = Samples(start);
    const std::size_t count = Samples(length);
    const double attack = 0.004;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        // Without wrap the tone is cut at the buffer's end, so the fade-out is heard in full only
        // if start + length fits the buffer.
        if (at >= out.size()) {
            if (!wrap || out.empty()) break;
            at %= out.size();
        }
        const double t = static_cast<double>(i) / SoundSynth::SampleRate;
        // Three factors: a 4 ms rise, the decay, and a fade over the last 20 ms. With decay 7 the
        // tone is at about half strength after 0.1 s.
        const double envelope = std::min(1.0, t / attack) * std::exp(-t * decay) *
                                std::min(1.0, (length - t) / 0.02);  // no click at the cut
        const double wave = std::sin(Tau * frequency * t) + 0.35 * std::sin(Tau * 2.0 * frequency * t) +
                            0.12 * std::sin(Tau * 3.0 * frequency * t);
        // 1.47 is 1 + 0.35 + 0.12, the most the three sines can reach together, so one bell stays
        // within gain.
        out[at] += static_cast<float>(gain * envelope * wave / 1.47);
    }
}

/// A soft pad chord: sines with a slow swell in and out, continuing past the end into the start.
void Pad(std::vector<float>& out, double start, const std::vector<int>& notes, double length, double gain) {
    const std::size_t first = Samples(start);
    const std::size_t count = Samples(length);
    for (std::size_t i = 0; i < count; ++i) {
        // The index always wraps, so the buffer must not be empty.
        const std::size_t at = (first + i) % out.size();
        const double t = static_cast<double>(i) / SoundSynth::SampleRate;
        // Squared below, so the pad both starts and ends at zero with no sudden slope, and is
        // loudest halfway.
        const double swell = std::sin(std::numbers::pi * t / length);
        double wave = 0;
        for (int note : notes) {
            const double f = Note(note);
            wave += std::sin(Tau * f * t) + 0.2 * std::sin(Tau * 2.0 * f * t + 0.5);
        }
        // Each note can reach 1.2, so dividing by 1.2 times the note count keeps a chord within
        // gain however many notes it has.
        out[at] += static_cast<float>(gain * swell * swell * wave / (1.2 * static_cast<double>(notes.size())));
    }
}

/// Scales the clip so its loudest sample is `peak`.
std::vector<float> Normalised(std::vector<float> samples, float peak = 0.85f) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty clip is returned as it is, since there is no peak to divide by.
    if (loudest > 0) {
        for (float& s : samples) s *= peak / loudest;
    }
    return samples;
}

// Low byte first, as WAV requires: 0x1234 is written as 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Writes exactly four characters and no terminator, so shorter names need padding, as in "fmt ".
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<float> SoundSynth::ButtonTap() {
    std::vector<float> out(Samples(0.06));
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double body = std::sin(Tau * 1350.0 * t) * std::exp(-t * 90.0);
        // The noise fades far faster than the tone: after 5 ms it is at 5% and the tone still at
        // 64%, so it only sharpens the onset.
        const double tick = noise.Next() * std::exp(-t * 600.0);
        out[i] = static_cast<float>(std::min(1.0, t / 0.001) * (0.8 * body + 0.3 * tick));
    }
    return Normalised(std::move(out), 0.7f);
}

std::vector<float> SoundSynth::AnswerRight() {
    std::vector<float> out(Samples(0.7));
    Bell(out, 0.0, Note(15), 0.7, 0.8, 7.0);    // C6
    // Starts 0.09 s late and is shorter by as much, so both bells fade out together at the end of
    // the buffer.
    Bell(out, 0.09, Note(22), 0.61, 0.9, 6.0);  // G6
    return Normalised(std::move(out));
}

std::vector<float> SoundSynth::AnswerWrong() {
    std::vector<float> out(Samples(0.5));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double f = t < 0.18 ? 311.0 : 233.0;  // two falling notes
        // Time since the current note began, so the second note gets its own attack and decay: t =
        // 0.2 gives 0.02.
        const double local = t < 0.18 ? t : t - 0.18;
        double wave = 0;
        for (int h = 1; h <= 7; h += 2) wave += std::sin(Tau * f * h * t) / h;  // a soft square
        // The last factor brings the first note down to zero just before 0.18 s, so the jump in
        // frequency happens in silence and doesn't click.
        const double envelope = std::min(1.0, local / 0.005) * std::exp(-local * 6.0) *
                                std::min(1.0, (0.5 - t) / 0.03) * (t < 0.18 ? std::min(1.0, (0.18 - t) / 0.01) : 1.0);
        out[i] = static_cast<float>(wave * envelope);
    }
    return Normalised(std::move(out), 0.75f);
}

std::vector<float> SoundSynth::Prize() {
    std::vector<float> out(Samples(1.1));
    const int notes[] = {3, 7, 10, 15, 19, 22};  // C E G C E G, climbing
    // Each bell is shortened by its own delay, so all end at 1.1 s: the sixth starts at 0.35 and
    // lasts 0.75. Adding 12 raises the notes an octave.
    for (int i = 0; i < 6; ++i) Bell(out, 0.07 * i, Note(notes[i] + 12), 1.1 - 0.07 * i, 0.6, 5.0);
    return Normalised(std::move(out));
}

std::vector<float> SoundSynth::RouletteSpin() {
    // Eight even ticks a second: loops as the wheel turns.
    std::vector<float> out(Samples(1.0));
    // Shared by all eight ticks, so their noise differs from one tick to the next.
    Noise noise;
    for (int tick = 0; tick < 8; ++tick) {
        // Ticks start 0.125 s apart, the last at 0.875 s. The first tick of the next round follows
        // after the same gap, which keeps the rhythm even across the loop.
        const std::size_t first = Samples(tick / 8.0);
        for (std::size_t i = 0; i < Samples(0.03) && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            out[first + i] += static_cast<float>(std::min(1.0, t / 0.001) *
                                                 (std::sin(Tau * 2200.0 * t) * 0.6 + noise.Next() * 0.4) *
                                                 std::exp(-t * 220.0));
        }
    }
    return Normalised(std::move(out), 0.6f);
}

std::vector<float> SoundSynth::RouletteStop() {
    std::vector<float> out(Samples(0.8));
    for (std::size_t i = 0; i < Samples(0.12); ++i) {  // the wheel's thump
        const double t = static_cast<double>(i) / SampleRate;
        // The pitch falls faster than the formula suggests, because the frequency heard is the
        // derivative of the phase: 140 - 600t, from 140 Hz down to 68 Hz at 0.12 s.
        out[i] += static_cast<float>(std::sin(Tau * (140.0 - 300.0 * t) * t) * std::exp(-t * 30.0));
    }
    Bell(out, 0.06, Note(19), 0.74, 0.7, 5.0);
    Bell(out, 0.06, Note(26), 0.74, 0.4, 6.0);
    return Normalised(std::move(out));
}

std::vector<float> SoundSynth::LevelEnd() {
    std::vector<float> out(Samples(1.4));
    const int notes[] = {3, 10, 15};  // C5 G5 C6, then a held chord
    for (int i = 0; i < 3; ++i) Bell(out, 0.12 * i, Note(notes[i]), 0.5, 0.7, 6.0);
    // Enters while the third note, begun at 0.24 s, still sounds, and ends exactly with the buffer
    // at 1.4 s.
    for (int note : {15, 19, 22}) Bell(out, 0.4, Note(note), 1.0, 0.5, 3.0);
    return Normalised(std::move(out));
}

std::vector<float> SoundSynth::MusicLoop() {
    // Four bars at 80 beats a minute: A minor, F, C, G, with a plucked line of quavers.
    constexpr double Beat = 60.0 / 80.0;
    constexpr double Bar = 4 * Beat;
    // A beat is 0.75 s and a bar 3 s, so the loop lasts 12 s. The last pad starts at 9 s and runs
    // 4.5 s, so its final 1.5 s land on the opening.
    std::vector<float> out(Samples(4 * Bar));
    const std::vector<std::vector<int>> chords = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}};
    const int line[4][8] = {{0, 3, 7, 3, 12, 7, 3, 7},
                            {-4, 0, 3, 0, 8, 3, 0, 3},
                            {3, 7, 10, 7, 15, 10, 7, 10},
                            {-2, 2, 5, 2, 10, 5, 2, 5}};
    for (int bar = 0; bar < 4; ++bar) {
        // The pad swells over a bar and a half, so chords overlap and the last one rings into
        // the first bar again when the loop comes round.
        Pad(out, bar * Bar, chords[static_cast<std::size_t>(bar)], 1.5 * Bar, 0.5);
        for (int step = 0; step < 8; ++step) {
            // Notes on the beat are louder than those between beats.
            const double gain = step % 2 == 0 ? 0.32 : 0.22;
            // Notes are 0.375 s apart but ring for 1.2 s. The last one starts at 11.625 s, so it
            // needs wrap to finish in the first bar instead of being cut off at the seam.
            Bell(out, bar * Bar + step * Beat / 2, Note(line[bar][step]), 1.2, gain, 4.0, true);
        }
    }
    // Scaling waits until all wrapped tails are mixed in, and one factor for the whole buffer
    // leaves the seam smooth.
    return Normalised(std::move(out), 0.5f);
}

std::vector<SoundSynth::Clip> SoundSynth::All() {
    return {{"ButtonTap", ButtonTap()},       {"AnswerRight", AnswerRight()},   {"AnswerWrong", AnswerWrong()},
            {"Prize", Prize()},               {"RouletteSpin", RouletteSpin()}, {"RouletteStop", RouletteStop()},
            {"LevelEnd", LevelEnd()},         {"MusicLoop", MusicLoop()}};
}

std::vector<std::uint8_t> SoundSynth::EncodeWav(const std::vector<float>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 of the 44 header bytes: 1000
    // samples make 2000 data bytes and 2036 here.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, SampleRate);
    // Bytes per second, then bytes per sample frame and bits per sample. All three follow from
    // 16-bit mono and must change together with the format.
    Put32(out, SampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping comes first, so an overshoot flattens at the limit instead of wrapping to the
        // opposite sign. Full scale is 32767 both ways.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return out;
}

bool SoundSynth::WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    const auto bytes = EncodeWav(samples);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename. If the write fails, the function
        // returns early and the existing file keeps its old contents.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    // With an error code, a failed rename comes back as false instead of an exception.
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}
