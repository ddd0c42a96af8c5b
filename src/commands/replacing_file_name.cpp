/*
 * Names a hidden temporary file beside a target: /d/report.csv becomes /d/.report.csv.<two random
 * hex numbers>.part.
 */
#include <random>
#include <sstream>

#include "commands/replacing_file.hpp"

namespace murvel {

std::filesystem::path temporary_sibling(const std::filesystem::path& target) {
  std::random_device random;
  std::ostringstream suffix;
  suffix << std::hex << random() << random();
  auto name = target.filename();
  name += "." + suffix.str() + ".part";
  return target.parent_path() / ("." + name.string());
}

}  // namespace murvel
