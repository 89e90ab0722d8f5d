#pragma once

#include <string>
#include <vector>

// The time of the game's step in every frame of a headless run, and where the slowest fell: the
// scene and its phase.
class FrameStats {
  public:
    enum class Phase { Building, Running, Leaving };

    void add(double seconds, const std::string& scene, Phase phase);

    std::size_t frames() const { return steps_.size(); }
    // By nearest rank; 0 when no frame ran.
    double percentile(double share) const;
    double maximum() const { return slowest_; }
    // "frames 240; step median 3.7 us, 99th percentile 1.2 ms, maximum 100 ms in MainScene
    // (building)".
    std::string report() const;

  private:
    std::vector<double> steps_;
    double slowest_ = 0;
    std::string slowestScene_;
    Phase slowestPhase_ = Phase::Running;
};
