#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarvok::assets {

// A sound clip as samples in -1..1, before it is quantised into a file.
struct Clip {
    int number = 0; // the WAVE resource number
    int rate = 0;   // samples per second
    std::vector<double> samples;
};

// The same noise on every run: a fixed-seed xorshift generator.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1 : seed) {} // xorshift never leaves zero
    double next(); // uniform in [-1, 1)

private:
    std::uint32_t state_;
};

// A phase accumulator, so that a frequency can glide without clicks.
class Oscillator {
public:
    // The phase in cycles (0..1) before this step.
    double step(double frequency, int rate);

private:
    double phase_ = 0.0;
};

double sine(double phase);
double saw(double phase);
double triangle(double phase);
// Only the odd harmonics below the Nyquist limit: a square wave that does not alias.
double softSquare(double phase, double frequency, int rate);

// Linear rise over `attack` seconds, then an exponential fall with time constant `decay`.
double strike(double t, double attack, double decay);

// A second-order filter (the audio-cookbook biquads); it may be retuned every sample.
class Filter {
public:
    void lowPass(double frequency, double q, int rate);
    void highPass(double frequency, double q, int rate);
    void bandPass(double frequency, double q, int rate);
    double process(double x);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// A fixed length of silence that voices are mixed into.
class Track {
public:
    Track(int rate, double seconds);

    int rate() const { return rate_; }

    // Adds voice(t), t in seconds since `start`, for `length` seconds; what
    // would fall past the end of the track is dropped.
    template <typename Voice>
    void add(double start, double length, Voice voice)
    {
        const auto first = static_cast<std::size_t>(std::lround(start * rate_));
        const auto count = static_cast<std::size_t>(std::lround(length * rate_));
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i)
            samples_[first + i] += voice(static_cast<double>(i) / rate_);
    }

    // Scales the loudest sample to `peak` (voices are mixed at relative
    // levels, and the clip's loudness is set here once) and fades out the
    // last 20 ms.
    Clip finish(int number, double peak = 0.9) const;

private:
    int rate_;
    std::vector<double> samples_;
};

} // namespace zarvok::assets
