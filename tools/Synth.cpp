/*
 * Builds sounds from small generators that work one sample at a time. Oscillator supplies a phase
 * in cycles for the wave functions, Noise supplies hiss, Filter shapes either, and Track sums the
 * voices and turns the mix into a Clip. Oscillators, noise and filters carry state from sample to
 * sample, so each voice needs its own and must call them in time order.
 */
#include "tools/Synth.h"

#include <algorithm>
#include <numbers>

namespace zarvok::assets {

using std::numbers::pi;

double Noise::next()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state is never zero, so 1 is the smallest value and lands just above -1, while the
    // largest lands just below 1.
    return state_ / 2147483648.0 - 1.0;
}

double Oscillator::step(double frequency, int rate)
{
    // Returning the phase from before the advance makes the first sample start at 0.
    const double phase = phase_;
    phase_ += frequency / rate;
    // Taking off the whole cycles keeps the phase below 1 even when a frequency exceeds the rate.
    phase_ -= std::floor(phase_);
    return phase;
}

double sine(double phase)
{
    return std::sin(2.0 * pi * phase);
}

double saw(double phase)
{
    return 2.0 * phase - 1.0;
}

double triangle(double phase)
{
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

double softSquare(double phase, double frequency, int rate)
{
    // Harmonics fade out as they near the limit, so a gliding note gains and
    // loses them smoothly instead of with a click.
    double sum = 0.0;
    for (int k = 1; k <= 15; k += 2) {
        // Full weight up to 0.35 of the rate, none from 0.45 on. At 11025 Hz and a 1000 Hz note,
        // the third harmonic is whole and the fifth, at 5000 Hz, is gone.
        const double weight = std::clamp((0.45 * rate - k * frequency) / (0.1 * rate), 0.0, 1.0);
        sum += weight * std::sin(2.0 * pi * k * phase) / k;
    }
    return 4.0 / pi * sum;
}

double strike(double t, double attack, double decay)
{
    // With an attack of 0 this branch is never taken for t >= 0, so nothing is divided by zero.
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

void Filter::lowPass(double frequency, double q, int rate)
{
    // The cap holds w at 0.9 pi or less, short of the Nyquist limit.
    const double w = 2.0 * pi * std::min(frequency, 0.45 * rate) / rate;
    const double c = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    set((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Filter::highPass(double frequency, double q, int rate)
{
    const double w = 2.0 * pi * std::min(frequency, 0.45 * rate) / rate;
    const double c = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    set((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Filter::bandPass(double frequency, double q, int rate)
{
    const double w = 2.0 * pi * std::min(frequency, 0.45 * rate) / rate;
    const double c = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    set(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Filter::set(double b0, double b1, double b2, double a0, double a1, double a2)
{
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

double Filter::process(double x)
{
    // Only the coefficients change on retuning; this history runs on, which lets a filter glide.
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

Track::Track(int rate, double seconds)
    : rate_(rate), samples_(static_cast<std::size_t>(std::floor(seconds * rate)), 0.0)
{
}

Clip Track::finish(int number, double peak) const
{
    double loudest = 0.0;
    for (const double sample : samples_)
        loudest = std::max(loudest, std::abs(sample));
    Clip clip{number, rate_, samples_};
    if (loudest > 0.0)
        for (double& sample : clip.samples)
            sample *= peak / loudest;
    // A ringing voice cut off by the end of the track would click.
    const std::size_t fade = std::min(clip.samples.size(), static_cast<std::size_t>(rate_ / 50));
    // The last sample is multiplied by 0 and earlier ones by steadily more.
    for (std::size_t i = 0; i < fade; ++i)
        clip.samples[clip.samples.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    return clip;
}

} // namespace zarvok::assets
