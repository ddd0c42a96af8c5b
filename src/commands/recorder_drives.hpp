#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace murvel {

// One mounted volume as the platform sees it: where it is reached and its label, when it
// has one that could be read.
struct Volume {
  std::string root;
  std::optional<std::string> label;
};

// The volumes present right now, in the platform's stable order (drive letters on Windows,
// mount points on Linux). Reading them never fails: a volume that cannot be asked is left out.
class VolumeSource {
 public:
  virtual ~VolumeSource() = default;
  virtual std::vector<Volume> volumes() const = 0;
};

// The recorder names its volume "MURVEL"; letter case differs between firmware releases and
// file systems, so only ASCII case is ignored and the label must be exactly those 6 bytes.
bool is_recorder_label(std::string_view utf8_label);

// The roots of the recorder volumes among `source`'s, in its order, each once.
std::vector<std::string> recorder_roots(const VolumeSource& source);

// The volumes of this machine.
std::unique_ptr<VolumeSource> system_volumes();

}  // namespace murvel
