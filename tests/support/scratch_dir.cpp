/*
 * Gives each test a new, uniquely named folder under Google Test's temporary directory, and
 * deletes it with all its contents when the object is destroyed.
 */
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>

namespace vsl::testing {

ScratchDir::ScratchDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = ::testing::TempDir() + "vsl-scratch-" + std::to_string(random() % 1000000000);
    std::error_code error;
    // create_directory returns false when the name already exists. Up to 100 random names are
    // tried before giving up, and the error_code overload keeps a failure from throwing.
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a scratch folder in " + ::testing::TempDir());
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // Owner rights are restored first, so that contents a test made unreadable can still be removed.
  // Errors are ignored so that the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace vsl::testing
