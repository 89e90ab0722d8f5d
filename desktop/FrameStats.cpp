/*
 * Collects step times, run lengths and upload sizes as they arrive and turns them into two lines
 * of text. The slowest frame, the over-budget count and the totals are kept current on every
 * addition, while percentiles are worked out from the stored steps only when asked. The frame
 * report stops after the count when no step was added and leaves out the speed when no run was.
 */
#include "desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kMedian = 0.5;
constexpr double kNinetyNinth = 0.99;

// Microseconds below a millisecond, seconds from a second, else milliseconds, with three figures
// or so.
std::string duration(double seconds) {
    char text[32];
    // The unit is chosen before rounding: 1/60 s is neither below 1e-3 nor at least 1, so it
    // prints as "16.7 ms".
    if (seconds < 1e-3) {
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    } else if (seconds >= 1) {
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    } else {
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    }
    return text;
}

constexpr double kBytesInMegabyte = 1024.0 * 1024.0;

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / kBytesInMegabyte);
    return text;
}

const char* phaseName(FrameStats::Phase phase) {
    switch (phase) {
        case FrameStats::Phase::Building:
            return "building";
        case FrameStats::Phase::Leaving:
            return "leaving";
        case FrameStats::Phase::Running:
            break;
    }
    return "running";
}

}  // namespace

void FrameStats::add(double seconds, const std::string& scene, Phase phase) {
    // The first step is taken even at 0 seconds, so the scene is always named. Later ties keep the
    // earlier frame.
    if (steps_.empty() || seconds > slowest_) {
        slowest_ = seconds;
        slowestScene_ = scene;
        slowestPhase_ = phase;
    }
    if (seconds > kFrameBudget) ++overBudget_;
    steps_.push_back(seconds);
}

void FrameStats::addRun(double gameSeconds, double wallSeconds) {
    gameSeconds_ += gameSeconds;
    wallSeconds_ += wallSeconds;
}

void FrameStats::addUploads(std::uint64_t textures, std::uint64_t bytes) {
    uploadedTextures_ += textures;
    uploadedBytes_ += bytes;
    // The maximum is per call, so a frame's uploads must arrive in one call.
    mostUploadedBytes_ = std::max(mostUploadedBytes_, bytes);
}

double FrameStats::speedOverRealTime() const {
    return wallSeconds_ > 0 ? gameSeconds_ / wallSeconds_ : 0;
}

double FrameStats::percentile(double share) const {
    if (steps_.empty()) return 0;
    std::vector<double> sorted = steps_;
    // With 240 steps, a share of 0.99 gives ceil(237.6) = 238, so index 237. The clamp keeps a
    // share of 0 on the first step.
    const auto rank =
        static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    const std::size_t index = std::clamp<std::size_t>(rank, 1, sorted.size()) - 1;
    // Puts only the wanted element in its sorted place, which is cheaper than a full sort. It
    // reorders, hence the copy.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index),
                     sorted.end());
    return sorted[index];
}

std::string FrameStats::report() const {
    std::string text = "frames " + std::to_string(frames());
    if (steps_.empty()) return text;
    text += "; step median " + duration(percentile(kMedian)) + ", 99th percentile " +
            duration(percentile(kNinetyNinth)) + ", maximum " + duration(slowest_) + " in " +
            slowestScene_ + " (" + phaseName(slowestPhase_) + "); " + std::to_string(overBudget_) +
            " over " + duration(kFrameBudget);
    if (wallSeconds_ > 0) {
        char speed[32];
        std::snprintf(speed, sizeof speed, "%.0fx", speedOverRealTime());
        text += "; " + place_ + " " + speed + " real time (" + duration(gameSeconds_) +
                " of game in " + duration(wallSeconds_) + ")";
    }
    return text;
}

std::string FrameStats::uploadReport() const {
    return "uploaded " + std::to_string(uploadedTextures_) + " textures (" +
           megabytes(uploadedBytes_) + "), at most " + megabytes(mostUploadedBytes_) +
           " in one frame";
}
