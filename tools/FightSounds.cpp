/*
 * Synthesises the fight effects as finished clips. Each builder lays layers on a Track at start
 * times in seconds, from the shared instruments or from a lambda that turns the time since the
 * layer began into a sample. The layers of one builder share one Noise, so adding or reordering a
 * noisy layer changes the random values later ones draw. fightClips runs the builders and fixes
 * the order of the list.
 */
#include "tools/Instruments.h"
#include "tools/Sounds.h"
#include "tools/Throat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarvok::assets {

namespace {

using std::numbers::pi;
constexpr int rate = clipRate;

// A pained "ugh" after the blows: falling pitch, from "u" to "a".
void groan(Track& track, double at, double length, double pitch, std::uint32_t seed)
{
    Throat throat(rate, seed);
    // The lambda owns a copy of the throat, and mutable lets step advance that copy from sample to
    // sample.
    track.add(at, length, [=](double t) mutable {
        const double x = t / length;
        // Zero at both ends; the power 0.6 pulls the peak forward to about x = 0.3, so the cry
        // swells fast and dies slowly.
        const double envelope = std::sin(pi * std::pow(x, 0.6)) * (1.0 - 0.3 * x);
        return 3.0 * envelope * throat.step(pitch * (1.0 - 0.3 * x), blend(vowelU, vowelA, x), 0.25);
    });
}

// The number seeds the noise and, times 7, the groan. blows must hold at least one time, since
// back() is read below.
Clip beating(int number, const std::vector<double>& blows, double weight, double seconds)
{
    Track track(rate, seconds);
    Noise noise(static_cast<std::uint32_t>(number));
    for (std::size_t i = 0; i < blows.size(); ++i)
        thud(track, blows[i], weight * (i % 2 == 0 ? 1.0 : 0.85), noise, 1.0);
    // The groan fills what is left, less 0.05 s: blows {0.0, 0.3} in 1.1 s give a start of 0.42
    // and a length of 0.63. Weight 1.5 lowers its pitch from 150 to 100.
    const double after = blows.back() + 0.12;
    groan(track, after, seconds - after - 0.05, 150.0 / weight, static_cast<std::uint32_t>(number) * 7);
    return track.finish(number);
}

Clip knife()
{
    Track track(rate, 0.35);
    Noise noise(501);
    Filter band;
    track.add(0.0, 0.26, [&](double t) {
        const double x = t / 0.26;
        // Squaring x makes the sweep speed up: 700 at the start, 1825 halfway, 5200 at the end.
        band.bandPass(700.0 + 4500.0 * x * x, 2.0, rate);
        return band.process(noise.next()) * std::pow(std::sin(pi * x), 2);
    });
    bell(track, 0.2, 3700.0, 0.05, 0.08); // the blade rings
    return track.finish(501);
}

Clip pistol()
{
    Track track(rate, 0.5);
    Noise noise(502);
    gunshot(track, 0.0, 1.0, noise, 1.0);
    return track.finish(502);
}

Clip shotgun()
{
    Track track(rate, 0.95);
    Noise noise(503);
    gunshot(track, 0.0, 2.0, noise, 1.0);
    // Pumping the next shell: two dry clicks.
    noiseHit(track, 0.6, 2500.0, 3.0, 0.008, noise, 0.6);
    noiseHit(track, 0.72, 2000.0, 3.0, 0.01, noise, 0.6);
    return track.finish(503);
}

Clip machineGun()
{
    Track track(rate, 0.85);
    Noise noise(504);
    for (int shot = 0; shot < 9; ++shot)
        gunshot(track, 0.075 * shot, 0.7, noise, shot % 2 == 0 ? 1.0 : 0.8);
    return track.finish(504);
}

Clip flameThrower()
{
    Track track(rate, 1.3);
    Noise noise(505);
    Filter roar;
    track.add(0.0, 1.3, [&](double t) {
        // Rises over 0.15 s and falls over the last 0.35 s. It also opens the filter, so the flame
        // is brightest when loudest: at full swell the cutoff flutters between 850 and 1450.
        const double swell = std::min(1.0, t / 0.15) * std::min(1.0, (1.3 - t) / 0.35);
        roar.lowPass(250.0 + 900.0 * swell + 300.0 * std::sin(2.0 * pi * 7.0 * t), 1.5, rate);
        return swell * roar.process(noise.next());
    });
    // Crackling fuel: sparse sharp pops over the roar.
    for (int pop = 0; pop < 14; ++pop)
        noiseHit(track, 0.12 + 0.075 * pop + 0.02 * noise.next(), 3000.0, 1.0, 0.004, noise, 0.35);
    return track.finish(505);
}

Clip dynamite()
{
    Track track(rate, 1.5);
    Noise noise(506);
    Filter hiss;
    hiss.highPass(3500.0, 0.7, rate);
    track.add(0.0, 0.42, [&](double t) {
        const double sputter = 0.6 + 0.4 * std::sin(2.0 * pi * 23.0 * t);
        return 0.25 * sputter * hiss.process(noise.next());
    });
    // Starts as the fuse stops, and 0.42 + 1.08 fills the 1.5 s track.
    explosion(track, 0.42, 1.08, noise, 1.0);
    return track.finish(506);
}

Clip grenade()
{
    Track track(rate, 1.4);
    Noise noise(507);
    Filter whoosh;
    track.add(0.0, 0.35, [&](double t) {
        const double x = t / 0.35;
        whoosh.bandPass(400.0 + 2600.0 * x, 1.5, rate);
        // The gain grows with x, so the whoosh is loudest just as the explosion takes over at 0.35
        // s.
        return 0.5 * x * whoosh.process(noise.next());
    });
    explosion(track, 0.35, 1.05, noise, 1.0);
    return track.finish(507);
}

Clip disrupter()
{
    Track track(rate, 0.55);
    for (const double at : {0.0, 0.26}) {
        Oscillator ray;
        track.add(at, 0.26, [=](double t) mutable {
            // Drops from 2550 towards 150, passing about 1030 after 0.05 s, before the 10% wobble
            // is applied.
            const double f = (150.0 + 2400.0 * std::exp(-t / 0.05)) * (1.0 + 0.1 * std::sin(2.0 * pi * 40.0 * t));
            return softSquare(ray.step(f, rate), f, rate) * strike(t, 0.002, 0.08);
        });
    }
    return track.finish(508);
}

Clip run()
{
    Track track(rate, 1.1);
    Noise noise(509);
    for (int step = 0; step < 6; ++step) {
        const double at = 0.02 + 0.165 * step;
        const double gain = step % 2 == 0 ? 1.0 : 0.8;
        noiseHit(track, at, 350.0, 0.8, 0.025, noise, 1.5 * gain); // heel
        noiseHit(track, at + 0.025, 2200.0, 1.2, 0.02, noise, 0.5 * gain); // sole scuffs
    }
    return track.finish(509);
}

} // namespace

std::vector<Clip> fightClips()
{
    return {
        beating(101, {0.0}, 1.0, 0.7),
        beating(102, {0.0, 0.22}, 1.0, 0.9),
        beating(103, {0.0, 0.17, 0.34}, 0.9, 1.1),
        beating(104, {0.0, 0.3}, 1.5, 1.1),
        beating(105, {0.0, 0.11, 0.22, 0.33, 0.5}, 1.2, 1.4),
        knife(),
        pistol(),
        shotgun(),
        machineGun(),
        flameThrower(),
        dynamite(),
        grenade(),
        disrupter(),
        run(),
    };
}

} // namespace zarvok::assets
