/*
 * Builds struck and exploding sounds from short enveloped layers of tone and filtered noise added
 * to a Track. The larger sounds reuse the smaller ones: a thud ends with a noise hit, and a
 * gunshot contains both. Lambdas copy their filters and oscillators, so each layer keeps its own
 * state, but take the caller's Noise by reference.
 */
#include "tools/Instruments.h"

#include <numbers>

namespace zarvok::assets {

using std::numbers::pi;

void bell(Track& track, double at, double frequency, double decay, double gain)
{
    struct Partial {
        double ratio;
        double amplitude;
        double decayShare;
    };
    constexpr Partial partials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.5, 0.7}, {2.76, 0.35, 0.5}, {5.4, 0.2, 0.3}, {8.93, 0.1, 0.2},
    };
    for (const Partial& partial : partials) {
        const double f = frequency * partial.ratio;
        // Partials near or above half the sample rate would fold back as false tones. At a rate of
        // 8000 the limit is 3600.
        if (f > 0.45 * track.rate())
            continue;
        const double tau = decay * partial.decayShare;
        track.add(at, 6.0 * tau, [=](double t) {
            return gain * partial.amplitude * std::sin(2.0 * pi * f * t) * strike(t, 0.002, tau);
        });
    }
}

void thud(Track& track, double at, double weight, Noise& noise, double gain)
{
    Oscillator body;
    const int rate = track.rate();
    const double decay = 0.06 * weight;
    track.add(at, 6.0 * decay, [=](double t) mutable {
        // Falls from 155 towards 45 at weight 1; weight 1.5 gives about 103 towards 30. Weight
        // divides here, so it must not be zero.
        const double f = (45.0 + 110.0 * std::exp(-t / 0.025)) / weight;
        return gain * sine(body.step(f, rate)) * strike(t, 0.002, decay);
    });
    noiseHit(track, at, 1800.0, 0.8, 0.012 * weight, noise, 0.6 * gain);
}

void noiseHit(Track& track, double at, double centre, double q, double decay, Noise& noise, double gain)
{
    Filter band;
    band.bandPass(centre, q, track.rate());
    track.add(at, 6.0 * decay, [&, band, gain, decay](double t) mutable {
        return gain * band.process(noise.next()) * strike(t, 0.0008, decay);
    });
}

void gunshot(Track& track, double at, double size, Noise& noise, double gain)
{
    const int rate = track.rate();
    noiseHit(track, at, 3000.0, 0.5, 0.01 * size, noise, 1.5 * gain);
    Filter body;
    // Size divides the cutoffs and multiplies the decays: size 2 gives a body cutoff of 1100 and a
    // decay of 0.1 s.
    body.lowPass(2200.0 / size, 0.7, rate);
    const double decay = 0.05 * size;
    track.add(at, 6.0 * decay, [&, body, decay, gain](double t) mutable {
        return gain * body.process(noise.next()) * strike(t, 0.001, decay);
    });
    thud(track, at, 0.8 * size, noise, 0.7 * gain);
    // The report comes back off walls a moment later.
    Filter echo;
    echo.lowPass(900.0 / size, 0.7, rate);
    const double tail = 0.12 * size;
    track.add(at + 0.04, 5.0 * tail, [&, echo, tail, gain](double t) mutable {
        return 0.5 * gain * echo.process(noise.next()) * strike(t, 0.02, tail);
    });
}

void explosion(Track& track, double at, double length, Noise& noise, double gain)
{
    const int rate = track.rate();
    noiseHit(track, at, 1500.0, 0.5, 0.03, noise, gain);
    Filter roar;
    track.add(at, length, [&, roar, length, gain, rate](double t) mutable {
        // The filter is set anew for every sample as the cutoff falls from 2650 towards 150. The
        // fall scales with length, so a longer blast also stays bright longer.
        roar.lowPass(150.0 + 2500.0 * std::exp(-t / (0.2 * length)), 0.7, rate);
        return 1.4 * gain * roar.process(noise.next()) * strike(t, 0.005, 0.3 * length);
    });
    Oscillator rumble;
    track.add(at, length, [=](double t) mutable {
        const double f = 32.0 + 40.0 * std::exp(-t / 0.25);
        return 0.5 * gain * sine(rumble.step(f, rate)) * strike(t, 0.01, 0.35 * length);
    });
}

} // namespace zarvok::assets
