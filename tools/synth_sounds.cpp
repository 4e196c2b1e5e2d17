// synth_sounds: synthesises Ropeworks' own sound effects and background music loop.
//
//   synth_sounds <output dir>
//
// Writes mono 16-bit PCM WAV files (effects at 44100 Hz, music at 22050 Hz) into the
// output directory. Everything is generated from fixed seeds, so re-running the tool gives
// byte-identical files. Standard library only: no audio libraries, no data files.
//
// Conventions used throughout:
//  * Every voice starts and ends on a raised-cosine ramp, so no note can click.
//  * Each clip is DC-blocked, has its residual mean removed and is scaled to a fixed peak
//    (effects) or a fixed RMS with a peak ceiling (music), so levels between clips stay sane.
//  * The music is rendered into a circular buffer: a note that sounds past the end of the
//    loop wraps round to its start, and reverb, delay and the DC blocker are run over the
//    loop several times so their state at the end of the loop is the state at its start.
//    The result is a loop with no seam.
//
// Set SYNTH_DEBUG=1 to print the music's per-instrument levels to stderr.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Buffer = std::vector<double>;

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kFxRate = 44100;
constexpr int kMusicRate = 22050;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "synth_sounds: %s\n", message.c_str());
  std::exit(1);
}

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
double gainToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0; }

// Raised-cosine ramp from 0 (t <= 0) to 1 (t >= len).
double rampUp(double t, double len) {
  if (t <= 0.0) return 0.0;
  if (t >= len) return 1.0;
  return 0.5 - 0.5 * std::cos(kPi * t / len);
}

// 1 until `end - len`, then a raised-cosine ramp down to 0 at `end`.
double rampDown(double t, double end, double len) { return rampUp(end - t, len); }

// Equal-tempered frequency of a MIDI note number.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Parses a note name such as "C4", "F#3" or "Bb5" into a MIDI note number.
int noteToMidi(std::string_view name) {
  static constexpr int kPitchClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') fail("bad note name '" + std::string(name) + "'");
  int pc = kPitchClass[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') { ++pc; ++i; }
  else if (name[i] == 'b') { --pc; ++i; }
  if (i >= name.size()) fail("bad note name '" + std::string(name) + "'");
  const int octave = std::stoi(std::string(name.substr(i)));
  return 12 * (octave + 1) + pc;
}

// Small deterministic PRNG (splitmix64); std:: distributions are implementation-defined.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
  double bipolar() { return 2.0 * uniform() - 1.0; }                           // [-1, 1)

 private:
  std::uint64_t state_;
};

// Topology-preserving state-variable filter (Zavalishin); stable under fast cutoff sweeps.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out process(double x, double cutoffHz, double q, double rate) {
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * rate);
    const double g = std::tan(kPi * fc / rate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
  }

 private:
  double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole DC blocker.
class DcBlocker {
 public:
  DcBlocker(double cutoffHz, double rate) : r_(std::exp(-kTwoPi * cutoffHz / rate)) {}
  double process(double x) {
    const double y = x - x1_ + r_ * y1_;
    x1_ = x;
    y1_ = y;
    return y;
  }

 private:
  double r_, x1_ = 0.0, y1_ = 0.0;
};

// Freeverb-style room: parallel damped combs into series allpasses.
class Reverb {
 public:
  Reverb(int rate, double feedback, double damp) : feedback_(feedback), damp_(damp) {
    static constexpr int kComb[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpass[] = {556, 441, 341, 225};
    const double scale = rate / 44100.0;
    for (int len : kComb) combs_.push_back({Buffer(static_cast<std::size_t>(len * scale), 0.0), 0, 0.0});
    for (int len : kAllpass) allpasses_.push_back({Buffer(static_cast<std::size_t>(len * scale), 0.0), 0, 0.0});
  }
  double process(double x) {
    double out = 0.0;
    for (Line& c : combs_) {
      const double y = c.buf[c.pos];
      c.filter = y * (1.0 - damp_) + c.filter * damp_;
      c.buf[c.pos] = x + c.filter * feedback_;
      c.pos = (c.pos + 1) % c.buf.size();
      out += y;
    }
    out *= 0.125;
    for (Line& a : allpasses_) {
      const double y = a.buf[a.pos];
      a.buf[a.pos] = out + y * 0.5;
      a.pos = (a.pos + 1) % a.buf.size();
      out = y - out;
    }
    return out;
  }

 private:
  struct Line {
    Buffer buf;
    std::size_t pos;
    double filter;
  };
  double feedback_, damp_;
  std::vector<Line> combs_, allpasses_;
};

// Feedback echo with a darkening lowpass in the loop.
class Echo {
 public:
  Echo(std::size_t delaySamples, double feedback, double damp)
      : buf_(delaySamples, 0.0), feedback_(feedback), damp_(damp) {}
  double process(double x) {
    const double y = buf_[pos_];
    filter_ = y * (1.0 - damp_) + filter_ * damp_;
    buf_[pos_] = x + filter_ * feedback_;
    pos_ = (pos_ + 1) % buf_.size();
    return y;
  }

 private:
  Buffer buf_;
  std::size_t pos_ = 0;
  double feedback_, damp_, filter_ = 0.0;
};

// Runs a stateful effect over a looped signal `passes` times and keeps the last pass, so the
// effect's tail from the end of the loop has wrapped into its start (steady state).
template <class Fx>
Buffer processLooped(const Buffer& in, Fx& fx, int passes) {
  Buffer out(in.size(), 0.0);
  for (int p = 0; p < passes; ++p) {
    const bool keep = p == passes - 1;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const double y = fx.process(in[i]);
      if (keep) out[i] = y;
    }
  }
  return out;
}

template <class Fx>
Buffer processOnce(const Buffer& in, Fx& fx) {
  Buffer out(in.size(), 0.0);
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = fx.process(in[i]);
  return out;
}

double peakOf(const Buffer& b) {
  double p = 0.0;
  for (double v : b) p = std::max(p, std::abs(v));
  return p;
}

double rmsOf(const Buffer& b) {
  if (b.empty()) return 0.0;
  double s = 0.0;
  for (double v : b) s += v * v;
  return std::sqrt(s / static_cast<double>(b.size()));
}

void scale(Buffer& b, double gain) {
  for (double& v : b) v *= gain;
}

// Adds `gain * src` into `dst` (same length).
void mixInto(Buffer& dst, const Buffer& src, double gain) {
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] += gain * src[i];
}

// A mono buffer that voices render into. A looping track wraps writes round its length.
class Track {
 public:
  Track(int rate, std::size_t samples, bool loop) : rate_(rate), loop_(loop), data_(samples, 0.0) {}
  Track(int rate, double seconds, bool loop)
      : Track(rate, static_cast<std::size_t>(std::llround(seconds * rate)), loop) {}

  int rate() const { return rate_; }
  Buffer& data() { return data_; }
  const Buffer& data() const { return data_; }

  void add(std::int64_t index, double v) {
    const auto n = static_cast<std::int64_t>(data_.size());
    if (loop_) {
      index %= n;
      if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
      return;
    }
    data_[static_cast<std::size_t>(index)] += v;
  }

  // Calls fn(t) for local times t = 0, 1/rate, ... for `seconds`, in order, adding each value
  // at sample `first` onwards. fn may keep state (phase accumulators, filters).
  template <class F>
  void renderAt(std::int64_t first, double seconds, F&& fn) {
    const auto count = static_cast<std::int64_t>(std::ceil(seconds * rate_));
    for (std::int64_t i = 0; i < count; ++i) add(first + i, fn(static_cast<double>(i) / rate_));
  }
  template <class F>
  void render(double startSeconds, double seconds, F&& fn) {
    renderAt(std::llround(startSeconds * rate_), seconds, std::forward<F>(fn));
  }

 private:
  int rate_;
  bool loop_;
  Buffer data_;
};

// ---------------------------------------------------------------------------------------------
// Instruments. Each renders one note; `at` is the first sample, `dur` the held length in
// seconds (the release is added after it), `vel` the linear amplitude.

// Marimba-like bar: fundamental plus the bar's 4th and ~10th partials, each dying faster.
void marimba(Track& tr, std::int64_t at, double dur, double f, double vel) {
  const double rel = 0.09;
  const double nyq = 0.45 * tr.rate();
  tr.renderAt(at, dur + rel, [&](double t) {
    double s = std::sin(kTwoPi * f * t) * std::exp(-t / 0.55);
    if (4.0 * f < nyq) s += 0.22 * std::sin(kTwoPi * 4.0 * f * t) * std::exp(-t / 0.07);
    if (9.9 * f < nyq) s += 0.05 * std::sin(kTwoPi * 9.9 * f * t) * std::exp(-t / 0.018);
    return vel * rampUp(t, 0.0025) * rampDown(t, dur + rel, rel) * s;
  });
}

// Soft sustained flute-ish sine with delayed vibrato, to give the marimba line some body.
void flute(Track& tr, std::int64_t at, double dur, double f, double vel) {
  const double rel = 0.14;
  const int rate = tr.rate();
  double phase = 0.0;
  tr.renderAt(at, dur + rel, [&](double t) {
    const double vib = 1.0 + 0.004 * rampUp(t - 0.12, 0.25) * std::sin(kTwoPi * 5.3 * t);
    phase += kTwoPi * f * vib / rate;
    const double s = std::sin(phase) + 0.12 * std::sin(2.0 * phase) + 0.04 * std::sin(3.0 * phase);
    return vel * rampUp(t, 0.05) * rampDown(t, dur + rel, rel + std::min(dur, 0.05)) * s;
  });
}

// Glockenspiel: bright sine with an inharmonic overtone, long ring.
void glock(Track& tr, std::int64_t at, double dur, double f, double vel) {
  const double rel = 0.25;
  const double nyq = 0.45 * tr.rate();
  tr.renderAt(at, dur + rel, [&](double t) {
    double s = std::sin(kTwoPi * f * t) * std::exp(-t / 0.5);
    if (2.76 * f < nyq) s += 0.18 * std::sin(kTwoPi * 2.76 * f * t) * std::exp(-t / 0.12);
    return vel * rampUp(t, 0.002) * rampDown(t, dur + rel, rel) * s;
  });
}

// FM electric-piano pluck for the off-beat chord stabs.
void keys(Track& tr, std::int64_t at, double dur, double f, double vel) {
  const double rel = 0.08;
  tr.renderAt(at, dur + rel, [&](double t) {
    const double index = 1.1 * std::exp(-t / 0.12) + 0.15;
    const double s = std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * t));
    return vel * rampUp(t, 0.004) * std::exp(-t / 0.45) * rampDown(t, dur + rel, rel) * s;
  });
}

// Warm pad: two slightly detuned additive voices with soft harmonics and a slow swell.
void pad(Track& tr, std::int64_t at, double dur, double f, double vel, std::uint64_t seed) {
  const double att = 0.35, rel = 0.9;
  const double nyq = 0.45 * tr.rate();
  Rng rng(seed);
  double phase0[2][6];
  for (auto& voice : phase0)
    for (double& p : voice) p = kTwoPi * rng.uniform();
  const double detune[2] = {0.9965, 1.0035};
  tr.renderAt(at, dur + rel, [&](double t) {
    double s = 0.0;
    for (int v = 0; v < 2; ++v) {
      for (int k = 1; k <= 6; ++k) {
        const double fk = f * k * detune[v];
        if (fk >= nyq) break;
        s += std::sin(kTwoPi * fk * t + phase0[v][k - 1]) / (k * k);
      }
    }
    const double swell = 1.0 + 0.08 * std::sin(kTwoPi * 0.6 * t);
    return vel * 0.5 * swell * rampUp(t, att) * rampDown(t, dur + rel, rel) * s;
  });
}

// Round plucked bass: sine with a little 2nd/3rd harmonic, gently saturated.
void bass(Track& tr, std::int64_t at, double dur, double f, double vel) {
  const double rel = 0.06;
  tr.renderAt(at, dur + rel, [&](double t) {
    const double ph = kTwoPi * f * t;
    const double s = std::sin(ph) + 0.35 * std::sin(2.0 * ph) * std::exp(-t / 0.2) +
                     0.15 * std::sin(3.0 * ph) * std::exp(-t / 0.1);
    const double env = rampUp(t, 0.006) * (0.55 + 0.45 * std::exp(-t / 0.15)) * rampDown(t, dur + rel, rel);
    return vel * env * std::tanh(1.2 * s) / std::tanh(1.2);
  });
}

// Soft kick: sine with a quick downward pitch sweep.
void kick(Track& tr, std::int64_t at, double vel) {
  const double len = 0.3;
  const int rate = tr.rate();
  double phase = 0.0;
  tr.renderAt(at, len, [&](double t) {
    phase += kTwoPi * (48.0 + 80.0 * std::exp(-t / 0.025)) / rate;
    return vel * rampUp(t, 0.0015) * std::exp(-t / 0.12) * rampDown(t, len, 0.06) * std::sin(phase);
  });
}

// Soft rim/snap: band-passed noise with a short woody tone.
void rim(Track& tr, std::int64_t at, double vel, std::uint64_t seed) {
  const double len = 0.14;
  const int rate = tr.rate();
  Rng rng(seed);
  Svf bp;
  tr.renderAt(at, len, [&](double t) {
    const double n = bp.process(rng.bipolar(), 1900.0, 2.0, rate).band;
    const double noise = 1.6 * n * std::exp(-t / 0.028);
    const double tone = 0.35 * std::sin(kTwoPi * 820.0 * t) * std::exp(-t / 0.012);
    return vel * rampUp(t, 0.001) * rampDown(t, len, 0.04) * (noise + tone);
  });
}

// Shaker: high-passed noise with a soft attack.
void shaker(Track& tr, std::int64_t at, double vel, std::uint64_t seed) {
  const double len = 0.09;
  const int rate = tr.rate();
  Rng rng(seed);
  Svf hp;
  tr.renderAt(at, len, [&](double t) {
    const double n = hp.process(rng.bipolar(), 6500.0, 0.7, rate).high;
    return vel * rampUp(t, 0.006) * std::exp(-t / 0.025) * rampDown(t, len, 0.025) * n;
  });
}

// ---------------------------------------------------------------------------------------------
// Clips.

struct Clip {
  std::string file;
  int rate;
  Buffer samples;
  bool loop;
};

// Effect mastering: DC block, guaranteed-silent ends, zero mean, fixed peak.
Clip finishEffect(std::string file, Track&& tr, double peakDb) {
  const int rate = tr.rate();
  DcBlocker dc(20.0, rate);
  Buffer b = processOnce(tr.data(), dc);
  const double n = static_cast<double>(b.size());
  // Window that is 1 in the middle and fades over the first 0.5 ms and last 8 ms.
  Buffer w(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    w[i] = rampUp(t + 1.0 / rate, 0.0005) * rampDown(t, (n - 1.0) / rate, 0.008);
  }
  for (std::size_t i = 0; i < b.size(); ++i) b[i] *= w[i];
  // Remove the residual mean with a smooth (Hann) shape, so the ends stay at zero.
  double mean = 0.0, hannSum = 0.0;
  for (double v : b) mean += v;
  Buffer hann(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    hann[i] = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / (n - 1.0));
    hannSum += hann[i];
  }
  for (std::size_t i = 0; i < b.size(); ++i) b[i] -= mean / hannSum * hann[i];
  scale(b, dbToGain(peakDb) / peakOf(b));
  return {std::move(file), rate, std::move(b), false};
}

// Rope-cut swish: band-passed noise sweeping upward, a "snip" transient and a little thud.
Clip makeCut() {
  const double len = 0.25;
  Track tr(kFxRate, len, false);
  Rng rng(0xC0FFEE01);
  Svf sweep, snip;
  tr.render(0.0, len, [&](double t) {
    const double noise = rng.bipolar();
    // Centre frequency rises 900 Hz -> ~7 kHz over 90 ms, then sags back a little.
    const double up = rampUp(t, 0.09);
    const double fc = 900.0 * std::pow(7.8, up) * (1.0 - 0.35 * rampUp(t - 0.09, 0.16));
    const double swish = sweep.process(noise, fc, 1.6, kFxRate).band;
    const double swishEnv = rampUp(t, 0.06) * (t < 0.06 ? 1.0 : std::exp(-(t - 0.06) / 0.055));
    const double ts = t - 0.055;  // the blade goes through
    const double snipEnv = rampUp(ts, 0.0006) * std::exp(-std::max(ts, 0.0) / 0.004);
    const double snipped = snip.process(noise, 5200.0, 3.0, kFxRate).band;
    const double thud = std::sin(kTwoPi * 170.0 * std::max(ts, 0.0)) * rampUp(ts, 0.001) *
                        std::exp(-std::max(ts, 0.0) / 0.03);
    return 1.0 * swish * swishEnv + 0.5 * snipped * snipEnv + 0.08 * thud;
  });
  return finishEffect("cut.wav", std::move(tr), -4.0);
}

// Fuel pickup: bright rising two-note blip (B5 -> E6) with chorus shimmer and sparkles.
Clip makeFuel() {
  const double len = 0.4;
  Track tr(kFxRate, len, false);
  auto blip = [&](double start, double dur, double f, double vel, double tau) {
    const double rel = 0.03;
    tr.render(start, dur + rel, [=](double t) {
      double s = 0.0;
      for (double det : {0.9954, 1.0, 1.0046}) {  // +-8 cents: beating shimmer
        const double ph = kTwoPi * f * det * t;
        s += std::sin(ph) + 0.22 * std::sin(2.0 * ph) + 0.25 * std::sin(3.0 * ph) * std::exp(-t / 0.05) +
             0.08 * std::sin(5.0 * ph) * std::exp(-t / 0.03);
      }
      const double tremolo = 1.0 - 0.18 * rampUp(t - 0.05, 0.1) * (0.5 + 0.5 * std::sin(kTwoPi * 16.0 * t));
      return vel * tremolo * rampUp(t, 0.003) * std::exp(-t / tau) * rampDown(t, dur + rel, rel) * s / 3.0;
    });
  };
  blip(0.0, 0.075, midiToHz(noteToMidi("B5")), 0.8, 0.2);
  blip(0.075, 0.29, midiToHz(noteToMidi("E6")), 1.0, 0.13);
  // Sparkles: tiny high pings after the second note.
  const double sparkle[][2] = {{0.11, 3951.0}, {0.16, 5274.0}, {0.22, 4699.0}, {0.27, 6272.0}};
  for (const auto& s : sparkle) {
    const double f = s[1];
    tr.render(s[0], 0.08, [=](double t) {
      return 0.14 * rampUp(t, 0.0015) * std::exp(-t / 0.025) * rampDown(t, 0.08, 0.02) * std::sin(kTwoPi * f * t);
    });
  }
  return finishEffect("fuel.wav", std::move(tr), -5.0);
}

// Player chirp: two cute pitch-bent syllables, "bi-dwee".
Clip makePlayer() {
  const double len = 0.3;
  Track tr(kFxRate, len, false);
  auto syllable = [&](double start, double dur, double f0, double f1, double f2, double vel) {
    double phase = 0.0;
    tr.render(start, dur, [=](double t) mutable {
      const double x = t / dur;
      // Quick rise f0 -> f1 over the first 45%, then a small settle to f2.
      const double rise = rampUp(x, 0.45);
      const double settle = rampUp(x - 0.45, 0.55);
      double f = f0 * std::pow(f1 / f0, rise) * std::pow(f2 / f1, settle);
      f *= 1.0 + 0.012 * std::sin(kTwoPi * 28.0 * t) * rampUp(x - 0.3, 0.3);
      phase += kTwoPi * f / kFxRate;
      const double s = std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.08 * std::sin(3.0 * phase);
      return vel * rampUp(t, 0.008) * rampDown(t, dur, 0.035) * s;
    });
  };
  syllable(0.0, 0.105, 640.0, 1080.0, 1000.0, 0.8);
  syllable(0.125, 0.165, 820.0, 1560.0, 1300.0, 1.0);
  return finishEffect("player.wav", std::move(tr), -6.0);
}

// Slider clunk: a handful of damped wooden modes plus a faint metal ring and a contact tick.
Clip makeSlider() {
  const double len = 0.15;
  Track tr(kFxRate, len, false);
  Rng rng(0x511DE5);
  Svf bp;
  struct Mode {
    double f, amp, tau;
  };
  const Mode modes[] = {{165.0, 1.0, 0.065},   {388.0, 0.6, 0.03},   {622.0, 0.45, 0.02},
                        {1043.0, 0.28, 0.012}, {2310.0, 0.12, 0.035}, {3571.0, 0.06, 0.02}};
  double phase = 0.0;
  tr.render(0.0, len, [&](double t) {
    // The fundamental starts a little sharp and settles: the knock "bends" down.
    phase += kTwoPi * 165.0 * (1.0 + 0.12 * std::exp(-t / 0.01)) / kFxRate;
    double s = std::sin(phase) * std::exp(-t / modes[0].tau);
    for (std::size_t i = 1; i < std::size(modes); ++i)
      s += modes[i].amp * std::sin(kTwoPi * modes[i].f * t) * std::exp(-t / modes[i].tau);
    const double tick = 0.4 * bp.process(rng.bipolar(), 1500.0, 1.2, kFxRate).band * std::exp(-t / 0.004);
    return rampUp(t, 0.0008) * rampDown(t, len, 0.03) * (s + tick);
  });
  return finishEffect("slider.wav", std::move(tr), -3.5);
}

// Bomb explosion: crackly noise burst with a falling lowpass, a low boom and a rumble tail.
Clip makeExplosion() {
  const double len = 1.0;
  Track burst(kFxRate, len, false), boom(kFxRate, len, false), rumble(kFxRate, len, false);
  {
    Rng rng(0xB00B1E5);
    Svf lp1, lp2;
    burst.render(0.0, len, [&](double t) {
      double x = rng.bipolar();
      // Debris crackle: sparse random impulses, denser at the start.
      if (rng.uniform() < 0.004 * std::exp(-t / 0.25)) x += 12.0 * rng.bipolar();
      const double fc = 280.0 + 7000.0 * std::exp(-t / 0.07);
      const double y = lp2.process(lp1.process(x, fc, 0.7, kFxRate).low, fc, 0.7, kFxRate).low;
      return rampUp(t, 0.002) * std::exp(-t / 0.22) * y;
    });
  }
  {
    double phase = 0.0;
    boom.render(0.0, len, [&](double t) {
      phase += kTwoPi * (38.0 + 90.0 * std::exp(-t / 0.06)) / kFxRate;
      return rampUp(t, 0.003) * std::exp(-t / 0.3) * std::sin(phase);
    });
  }
  {
    Rng rng(0x5EED0042);
    Svf lp;
    double brown = 0.0;
    rumble.render(0.0, len, [&](double t) {
      brown = 0.995 * brown + 0.05 * rng.bipolar();
      return rampUp(t, 0.03) * std::exp(-t / 0.4) * lp.process(brown, 130.0, 0.8, kFxRate).low;
    });
  }
  Track mix(kFxRate, len, false);
  Buffer& out = mix.data();
  mixInto(out, burst.data(), 0.75 / peakOf(burst.data()));
  mixInto(out, boom.data(), 0.9 / peakOf(boom.data()));
  mixInto(out, rumble.data(), 0.5 / peakOf(rumble.data()));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kFxRate;
    out[i] = std::tanh(1.4 * out[i]) * rampDown(t, len, 0.25);
  }
  return finishEffect("explosion.wav", std::move(mix), -3.0);
}

// UI click: short soft tick, two damped tones and a breath of noise.
Clip makeClick() {
  const double len = 0.06;
  Track tr(kFxRate, len, false);
  Rng rng(0xC11C);
  Svf bp;
  tr.render(0.0, len, [&](double t) {
    const double hi = std::sin(kTwoPi * 1900.0 * t) * std::exp(-t / 0.005);
    const double body = 0.55 * std::sin(kTwoPi * 950.0 * t) * std::exp(-t / 0.011);
    const double noise = 0.4 * bp.process(rng.bipolar(), 3200.0, 1.5, kFxRate).band * std::exp(-t / 0.0025);
    return rampUp(t, 0.0006) * rampDown(t, len, 0.02) * (hi + body + noise);
  });
  return finishEffect("click.wav", std::move(tr), -5.0);
}

// Bell-ish pluck used by the jingles.
void bellPluck(Track& tr, double start, double dur, double f, double vel, double tau, double shimmer) {
  const double rel = 0.06;
  const double nyq = 0.45 * tr.rate();
  tr.render(start, dur + rel, [=](double t) {
    const double ph = kTwoPi * f * t;
    double s = std::sin(ph + 0.6 * std::exp(-t / 0.08) * std::sin(2.0 * ph)) +
               0.3 * std::sin(2.0 * ph) * std::exp(-t / 0.12);
    if (3.0 * f < nyq) s += 0.15 * std::sin(3.0 * ph) * std::exp(-t / 0.06);
    s += shimmer * std::sin(ph * 1.004);  // slow beating shimmer
    const double trem = 1.0 - shimmer * 0.5 * (0.5 + 0.5 * std::sin(kTwoPi * 6.0 * t));
    return vel * trem * rampUp(t, 0.003) * std::exp(-t / tau) * rampDown(t, dur + rel, rel) * s;
  });
}

// Adds a light room to a one-shot clip: `wet` parts reverb on top of the dry signal.
void addRoom(Track& tr, double wet) {
  Reverb room(tr.rate(), 0.8, 0.35);
  Buffer dry = tr.data();
  Buffer rev = processOnce(dry, room);
  scale(rev, wet * rmsOf(dry) / std::max(rmsOf(rev), 1e-12));
  mixInto(tr.data(), rev, 1.0);
}

// Win jingle: quick C-major arpeggio up to a ringing chord with sparkles on top.
Clip makeWin() {
  const double len = 1.5;
  Track tr(kFxRate, len, false);
  const char* arp[] = {"C5", "E5", "G5", "C6"};
  for (int i = 0; i < 4; ++i)
    bellPluck(tr, 0.1 * i, 0.16, midiToHz(noteToMidi(arp[i])), 0.7 + 0.05 * i, 0.3, 0.0);
  for (const char* n : {"C5", "G5", "C6", "E6"}) bellPluck(tr, 0.42, 0.75, midiToHz(noteToMidi(n)), 0.55, 0.5, 0.15);
  bellPluck(tr, 0.42, 0.75, midiToHz(noteToMidi("C4")), 0.45, 0.45, 0.0);
  const char* sparkle[] = {"G6", "C7", "E7"};
  for (int i = 0; i < 3; ++i) bellPluck(tr, 0.52 + 0.08 * i, 0.1, midiToHz(noteToMidi(sparkle[i])), 0.18, 0.15, 0.0);
  addRoom(tr, 0.35);
  for (std::size_t i = 0; i < tr.data().size(); ++i)
    tr.data()[i] *= rampDown(static_cast<double>(i) / kFxRate, len, 0.3);
  return finishEffect("win.wav", std::move(tr), -4.0);
}

// Muted-horn voice for the lose sting: additive harmonics whose brightness opens and closes
// ("wah"), with a small downward pitch droop and optional vibrato.
void wahHorn(Track& tr, double start, double dur, double f, double vel, double droopCents, double vibrato) {
  const double rel = 0.08;
  const int rate = tr.rate();
  const double nyq = 0.45 * rate;
  double phase = 0.0;
  tr.render(start, dur + rel, [=](double t) mutable {
    const double droop = std::pow(2.0, droopCents * rampUp(t, dur + rel) / 1200.0);
    const double vib = 1.0 + vibrato * rampUp(t - 0.12, 0.15) * std::sin(kTwoPi * 5.5 * t);
    const double fi = f * droop * vib;
    phase += kTwoPi * fi / rate;
    const double bright = 0.8 + 2.2 * rampUp(t, 0.05) * std::exp(-t / 0.25);
    double s = 0.0;
    for (int k = 1; k <= 12 && k * fi < nyq; ++k) s += std::sin(k * phase) * std::exp(-(k - 1) / bright) / k;
    return vel * rampUp(t, 0.02) * rampDown(t, dur + rel, rel + 0.04) * s;
  });
}

// Lose sting: descending C-minor phrase G4 Eb4 D4 ... C4, the last note long and wobbly.
Clip makeLose() {
  const double len = 1.2;
  Track tr(kFxRate, len, false);
  wahHorn(tr, 0.00, 0.17, midiToHz(noteToMidi("G4")), 0.8, -15.0, 0.0);
  wahHorn(tr, 0.22, 0.17, midiToHz(noteToMidi("Eb4")), 0.8, -15.0, 0.0);
  wahHorn(tr, 0.44, 0.17, midiToHz(noteToMidi("D4")), 0.8, -15.0, 0.0);
  wahHorn(tr, 0.66, 0.40, midiToHz(noteToMidi("C4")), 0.9, -45.0, 0.012);
  // A quiet low C-minor bed under the last note.
  for (const char* n : {"C3", "G3", "Eb4"}) {
    const double f = midiToHz(noteToMidi(n));
    tr.render(0.66, 0.5, [=](double t) {
      return 0.12 * rampUp(t, 0.06) * rampDown(t, 0.5, 0.2) *
             (std::sin(kTwoPi * f * t) + 0.2 * std::sin(kTwoPi * 2.0 * f * t));
    });
  }
  addRoom(tr, 0.25);
  for (std::size_t i = 0; i < tr.data().size(); ++i)
    tr.data()[i] *= rampDown(static_cast<double>(i) / kFxRate, len, 0.1);
  return finishEffect("lose.wav", std::move(tr), -5.0);
}

// ---------------------------------------------------------------------------------------------
// Music: a 16-bar loop in C major at 105 BPM. At 22050 Hz a sixteenth note is exactly 3150
// samples, so the loop is an exact whole number of bars and every note starts on a sample.

constexpr int kStepSamples = 3150;  // 60 / 105 / 4 * 22050
constexpr int kStepsPerBar = 16;
constexpr int kBars = 16;
constexpr int kLoopSteps = kStepsPerBar * kBars;
constexpr double kStepSeconds = static_cast<double>(kStepSamples) / kMusicRate;

struct Note {
  int step;  // start, in sixteenths from the loop start
  int len;   // length in sixteenths
  int midi;  // -1 for a rest
};

// Parses "E5:2 G5:2 r:4 ..." (note:sixteenths) into notes; checks each bar adds up to a bar.
std::vector<Note> parsePhrase(const std::vector<std::string>& bars, int firstBar) {
  std::vector<Note> notes;
  for (std::size_t b = 0; b < bars.size(); ++b) {
    std::istringstream in(bars[b]);
    std::string token;
    int step = (firstBar + static_cast<int>(b)) * kStepsPerBar;
    const int barEnd = step + kStepsPerBar;
    while (in >> token) {
      const auto colon = token.find(':');
      if (colon == std::string::npos) fail("bad melody token '" + token + "'");
      const std::string name = token.substr(0, colon);
      const int len = std::stoi(token.substr(colon + 1));
      if (name != "r") notes.push_back({step, len, noteToMidi(name)});
      step += len;
    }
    if (step != barEnd) fail("melody bar " + std::to_string(firstBar + b + 1) + " does not fill a bar");
  }
  return notes;
}

struct Chord {
  std::string name;
  int step, len;
};

struct ChordShape {
  const char* name;
  const char* root;   // bass root
  const char* voicing[3];  // pad/keys voicing
};

constexpr ChordShape kShapes[] = {
    {"C", "C3", {"C4", "E4", "G4"}},  {"Am", "A2", {"A3", "C4", "E4"}}, {"F", "F2", {"A3", "C4", "F4"}},
    {"G", "G2", {"B3", "D4", "G4"}},  {"Em", "E2", {"B3", "E4", "G4"}}, {"Dm", "D3", {"A3", "D4", "F4"}},
    {"G7", "G2", {"B3", "D4", "F4"}},
};

const ChordShape& shapeOf(const std::string& name) {
  for (const ChordShape& s : kShapes)
    if (name == s.name) return s;
  fail("unknown chord '" + name + "'");
}

// The diatonic (C major) neighbour of `midi` one scale step away in direction `dir` (+1/-1).
int scaleStep(int midi, int dir) {
  static constexpr bool kInScale[12] = {true, false, true, false, true, true, false, true, false, true, false, true};
  int m = midi + dir;
  while (!kInScale[((m % 12) + 12) % 12]) m += dir;
  return m;
}

// Bass approach note into `nextRoot`: the scale step on the side the bass comes from, or the
// other side if that would just repeat the current root.
int approachNote(int root, int nextRoot) {
  const int dir = nextRoot < root ? 1 : -1;
  const int near = scaleStep(nextRoot, dir);
  return near == root ? scaleStep(nextRoot, -dir) : near;
}

Clip makeMusic() {
  const std::size_t loopSamples = static_cast<std::size_t>(kLoopSteps) * kStepSamples;
  auto stepAt = [](int step) { return static_cast<std::int64_t>(step) * kStepSamples; };

  // Chord progression (chord:sixteenths). Bars 1-8 are section A, 9-16 section B; the last
  // bar's G7 turns back round to the C of bar 1.
  std::vector<Chord> chords;
  {
    std::istringstream in(
        "C:16 Am:16 F:16 G:16 C:16 Em:16 F:16 G:16 "
        "Am:16 F:16 C:16 G:16 F:16 G:16 Em:8 Am:8 Dm:8 G7:8");
    std::string token;
    int step = 0;
    while (in >> token) {
      const auto colon = token.find(':');
      const int len = std::stoi(token.substr(colon + 1));
      chords.push_back({token.substr(0, colon), step, len});
      step += len;
    }
    if (step != kLoopSteps) fail("chord progression does not fill the loop");
  }

  // Melody, one string per bar.
  const std::vector<Note> melody = parsePhrase(
      {
          // A: a bouncy question and answer.
          "G4:2 C5:2 E5:3 G5:3 E5:2 D5:2 C5:2",   // C
          "A4:2 C5:2 E5:4 D5:2 C5:2 A4:4",        // Am
          "F5:3 E5:3 C5:2 A4:2 C5:2 F5:4",        // F
          "E5:2 D5:2 B4:2 G4:2 r:2 B4:2 D5:4",    // G
          "G4:2 C5:2 E5:3 G5:3 A5:2 G5:2 E5:2",   // C  (same start, higher answer)
          "G5:4 B5:2 G5:2 E5:4 D5:2 E5:2",        // Em
          "F5:2 A5:2 C6:3 A5:3 F5:2 G5:2 A5:2",   // F
          "G5:6 F5:2 D5:2 B4:2 G4:4",             // G
          // B: higher, more lyrical, then a turnaround.
          "A5:4 G5:2 E5:2 C5:2 E5:2 A5:4",        // Am
          "A5:3 G5:3 F5:2 C5:4 r:2 C5:2",         // F
          "E5:2 G5:2 C6:4 D6:2 C6:2 G5:4",        // C
          "B5:3 A5:3 G5:2 D5:4 r:4",              // G
          "C6:2 A5:2 F5:2 A5:2 C6:4 D6:2 C6:2",   // F
          "B5:4 G5:2 D5:2 B4:2 D5:2 G5:4",        // G
          "G5:2 E5:2 B4:4 C5:2 E5:2 A5:4",        // Em Am
          "F5:3 E5:3 D5:2 B4:2 D5:2 F5:2 D5:2",   // Dm G7
      },
      0);

  Track lead(kMusicRate, loopSamples, true), body(kMusicRate, loopSamples, true),
      bell(kMusicRate, loopSamples, true), keyTrack(kMusicRate, loopSamples, true),
      padTrack(kMusicRate, loopSamples, true), bassTrack(kMusicRate, loopSamples, true),
      kickTrack(kMusicRate, loopSamples, true), rimTrack(kMusicRate, loopSamples, true),
      shakeTrack(kMusicRate, loopSamples, true);

  for (const Note& n : melody) {
    const double f = midiToHz(n.midi);
    const double dur = n.len * kStepSeconds * 0.92;
    const double vel = (n.step % 4 == 0) ? 1.0 : 0.82;
    marimba(lead, stepAt(n.step), dur, f, vel);
    flute(body, stepAt(n.step), dur, f, vel);
    // Climax (bars 13-16): a glockenspiel doubles the tune an octave up.
    if (n.step >= 12 * kStepsPerBar) glock(bell, stepAt(n.step), dur, 2.0 * f, vel);
  }
  // A little glockenspiel answer at the end of section A (bar 8, beats 3-4).
  for (auto [step, name] : {std::pair{7 * 16 + 8, "B5"}, {7 * 16 + 10, "D6"}, {7 * 16 + 12, "G6"}})
    glock(bell, stepAt(step), 2 * kStepSeconds, midiToHz(noteToMidi(name)), 0.8);

  std::uint64_t seed = 1;
  for (std::size_t c = 0; c < chords.size(); ++c) {
    const Chord& ch = chords[c];
    const ChordShape& shape = shapeOf(ch.name);
    const ChordShape& next = shapeOf(chords[(c + 1) % chords.size()].name);
    const bool sectionB = ch.step >= 8 * kStepsPerBar;

    // Pad: the chord held for its whole length (its release overlaps the next chord).
    for (const char* v : shape.voicing)
      pad(padTrack, stepAt(ch.step), ch.len * kStepSeconds, midiToHz(noteToMidi(v)), 1.0, seed++);

    // Keys: off-beat stabs; section B adds a syncopated extra.
    std::vector<int> hits = {2, 6, 10, 14};
    if (sectionB) hits = {2, 6, 9, 12, 14};
    for (int h : hits) {
      if (h >= ch.len) continue;
      const double vel = (h % 4 == 2) ? 0.9 : 0.7;
      for (const char* v : shape.voicing)
        keys(keyTrack, stepAt(ch.step + h), 0.8 * kStepSeconds, midiToHz(noteToMidi(v)), vel);
    }

    // Bass: root, fifth, octave, fifth, then a step up into the next chord's root.
    const int root = noteToMidi(shape.root);
    const int nextRoot = noteToMidi(next.root);
    const int approach = approachNote(root, nextRoot);
    std::vector<Note> line;
    if (ch.len == 16)
      line = {{0, 3, root}, {3, 2, root}, {6, 2, root + 7}, {8, 3, root + 12}, {12, 2, root + 7}, {14, 2, approach}};
    else
      line = {{0, 3, root}, {4, 2, root + 7}, {6, 2, approach}};
    for (const Note& n : line)
      bass(bassTrack, stepAt(ch.step + n.step), n.len * kStepSeconds * 0.8, midiToHz(n.midi),
           n.step == 0 ? 1.0 : (n.step == 3 ? 0.55 : 0.8));
  }

  // Soft percussion.
  for (int bar = 0; bar < kBars; ++bar) {
    const int b0 = bar * kStepsPerBar;
    const bool last = bar == kBars - 1;
    for (int s : {0, 8}) kick(kickTrack, stepAt(b0 + s), 1.0);
    if (bar % 2 == 1) kick(kickTrack, stepAt(b0 + 11), 0.55);
    if (last) kick(kickTrack, stepAt(b0 + 14), 0.5);
    for (int s : {4, 12}) rim(rimTrack, stepAt(b0 + s), 0.8, seed++);
    if (last)
      for (auto [s, v] : {std::pair{14, 0.4}, {15, 0.55}}) rim(rimTrack, stepAt(b0 + s), v, seed++);
    for (int s = 0; s < kStepsPerBar; ++s) {
      double v = (s % 4 == 2) ? 0.7 : (s % 2 == 0 ? 0.4 : 0.2);
      if (s % 2 == 1 && bar < 4) continue;  // ghost notes only after the first phrase
      shaker(shakeTrack, stepAt(b0 + s), v, seed++);
    }
  }

  // Mix. Tonal tracks are set to an RMS relative to the lead's RMS; percussion, which is
  // short and peaky, to a peak relative to the lead's peak. So the balance does not depend
  // on the raw level each instrument happens to synthesise at.
  enum class By { Rms, Peak };
  struct Stem {
    const char* name;
    Track* track;
    By by;
    double levelDb;  // relative to the lead (RMS or peak, per `by`)
    double send;     // reverb send
  };
  const Stem stems[] = {
      {"lead", &lead, By::Rms, 0.0, 0.25},         {"body", &body, By::Rms, -9.0, 0.3},
      {"bell", &bell, By::Rms, -13.0, 0.45},       {"keys", &keyTrack, By::Rms, -8.0, 0.3},
      {"pad", &padTrack, By::Rms, -10.0, 0.5},     {"bass", &bassTrack, By::Rms, -2.0, 0.05},
      {"kick", &kickTrack, By::Peak, -1.0, 0.0},   {"rim", &rimTrack, By::Peak, -7.0, 0.3},
      {"shaker", &shakeTrack, By::Peak, -12.0, 0.1},
  };
  const double leadRms = rmsOf(lead.data()), leadPeak = peakOf(lead.data());
  const bool debug = std::getenv("SYNTH_DEBUG") != nullptr;
  Buffer dry(loopSamples, 0.0), send(loopSamples, 0.0), echoSend(loopSamples, 0.0);
  for (const Stem& st : stems) {
    const Buffer& data = st.track->data();
    const double g = st.by == By::Rms ? leadRms * dbToGain(st.levelDb) / rmsOf(data)
                                      : leadPeak * dbToGain(st.levelDb) / peakOf(data);
    mixInto(dry, data, g);
    mixInto(send, data, g * st.send);
    if (st.track == &lead) mixInto(echoSend, data, g);
    if (debug)
      std::fprintf(stderr, "  %-7s rms %6.1f dB  peak %6.1f dB  (vs lead rms)\n", st.name,
                   gainToDb(g * rmsOf(data) / leadRms), gainToDb(g * peakOf(data) / leadRms));
  }

  // Dotted-eighth echo on the lead, and a room over everything; both wrapped round the loop.
  Echo echo(3 * kStepSamples, 0.35, 0.4);
  Buffer echoed = processLooped(echoSend, echo, 3);
  mixInto(dry, echoed, 0.18);
  mixInto(send, echoed, 0.18 * 0.3);
  Reverb room(kMusicRate, 0.8, 0.4);
  Buffer wet = processLooped(send, room, 3);
  mixInto(dry, wet, 0.45 * rmsOf(dry) / rmsOf(wet));

  // Master: DC block (looped too), level, soft knee, exact zero mean.
  DcBlocker dc(15.0, kMusicRate);
  Buffer out = processLooped(dry, dc, 3);
  scale(out, dbToGain(-14.0) / rmsOf(out));
  // Soft knee on the few downbeat peaks (kick + bass + lead together): unity below -4.5 dBFS,
  // approaching -1.5 dBFS asymptotically above it. Memoryless, so the loop stays seamless.
  const double knee = dbToGain(-4.5), ceiling = dbToGain(-1.5);
  for (double& v : out) {
    const double a = std::abs(v);
    if (a > knee) v = std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), v);
  }
  double mean = 0.0;
  for (double v : out) mean += v;
  mean /= static_cast<double>(out.size());
  for (double& v : out) v -= mean;
  return {"music.wav", kMusicRate, std::move(out), true};
}

// ---------------------------------------------------------------------------------------------
// Output.

void putLe(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::vector<std::int16_t> quantise(const Buffer& b) {
  std::vector<std::int16_t> pcm(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double v = std::clamp(std::round(b[i] * 32767.0), -32767.0, 32767.0);
    pcm[i] = static_cast<std::int16_t>(v);
  }
  return pcm;
}

void writeWav(const std::filesystem::path& path, int rate, const std::vector<std::int16_t>& pcm) {
  std::ofstream out(path, std::ios::binary);
  if (!out) fail("cannot write " + path.string());
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  putLe(out, 36 + dataBytes, 4);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  putLe(out, 16, 4);                                    // fmt chunk size
  putLe(out, 1, 2);                                     // PCM
  putLe(out, 1, 2);                                     // mono
  putLe(out, static_cast<std::uint32_t>(rate), 4);      // sample rate
  putLe(out, static_cast<std::uint32_t>(rate * 2), 4);  // byte rate
  putLe(out, 2, 2);                                     // block align
  putLe(out, 16, 2);                                    // bits per sample
  out.write("data", 4);
  putLe(out, dataBytes, 4);
  for (std::int16_t s : pcm) putLe(out, static_cast<std::uint16_t>(s), 2);
  if (!out) fail("error writing " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output dir>\n", argc > 0 ? argv[0] : "synth_sounds");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) fail("cannot create " + dir.string() + ": " + ec.message());

  using Maker = Clip (*)();
  const Maker makers[] = {makeCut, makeFuel, makePlayer, makeSlider, makeExplosion,
                          makeClick, makeWin, makeLose, makeMusic};
  for (Maker make : makers) {
    const Clip clip = make();
    const std::vector<std::int16_t> pcm = quantise(clip.samples);
    writeWav(dir / clip.file, clip.rate, pcm);
    std::printf("%-14s %6.3f s  %5d Hz  peak %6.2f dBFS  rms %6.2f dBFS", clip.file.c_str(),
                static_cast<double>(pcm.size()) / clip.rate, clip.rate, gainToDb(peakOf(clip.samples)),
                gainToDb(rmsOf(clip.samples)));
    if (clip.loop)
      std::printf("  seam: last %d -> first %d", pcm.back(), pcm.front());
    else
      std::printf("  ends: %d .. %d", pcm.front(), pcm.back());
    std::printf("\n");
  }
  return 0;
}
