#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The time of the game's step in every frame of a run, and where the slowest fell: the scene and
// its phase; how much faster than real time the whole run played; in the window, also what each
// frame uploaded to the graphics card.
class FrameStats {
  public:
    enum class Phase { Building, Running, Leaving };
    // A frame step longer than this misses a 60 Hz display's refresh.
    static constexpr double kFrameBudget = 1.0 / 60.0;

    void add(double seconds, const std::string& scene, Phase phase);
    // A run of the script: the game time it played and the wall time it took, screenshots and
    // everything else between the frames included.
    void addRun(double gameSeconds, double wallSeconds);
    // What one frame uploaded.
    void addUploads(std::uint64_t textures, std::uint64_t bytes);
    // Where the run played, for the report ("headless" unless told).
    void setPlace(std::string place) { place_ = std::move(place); }

    std::size_t frames() const { return steps_.size(); }
    // By nearest rank; 0 when no frame ran.
    double percentile(double share) const;
    double maximum() const { return slowest_; }
    std::size_t framesOverBudget() const { return overBudget_; }
    // Game seconds over wall seconds; 0 before a run is added.
    double speedOverRealTime() const;
    // "frames 240; step median 3.7 us, 99th percentile 1.2 ms, maximum 100 ms in MainScene
    // (building); 2 over 16.7 ms; headless 120x real time (4.0 s of game in 33.3 ms)".
    std::string report() const;
    // "uploaded 300 textures (86.5 MB), at most 12.7 MB in one frame" (MB of 2^20 bytes).
    std::string uploadReport() const;
    std::uint64_t texturesUploaded() const { return uploadedTextures_; }
    std::uint64_t bytesUploaded() const { return uploadedBytes_; }
    std::uint64_t mostBytesUploadedInAFrame() const { return mostUploadedBytes_; }

  private:
    std::vector<double> steps_;
    double slowest_ = 0;
    std::string slowestScene_;
    Phase slowestPhase_ = Phase::Running;
    std::size_t overBudget_ = 0;
    double gameSeconds_ = 0;
    double wallSeconds_ = 0;
    std::string place_ = "headless";
    std::uint64_t uploadedTextures_ = 0;
    std::uint64_t uploadedBytes_ = 0;
    std::uint64_t mostUploadedBytes_ = 0;
};
