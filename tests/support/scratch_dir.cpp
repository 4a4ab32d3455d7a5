/*
 * Provides tests with temporary files and a temporary change of the current directory. ScratchDir
 * makes a new directory, fills it through AddFile and removes the whole tree when it is destroyed.
 * InDirectory enters a directory and goes back to the earlier one in the same way.
 */
#include "scratch_dir.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScratchDir::ScratchDir(const Files& files) {
#ifdef _WIN32
  // No mkdtemp: a random name, until one is new.
  std::random_device random;
  // create_directory gives false for a name that exists, so only a directory made here ends the
  // loop.
  for (int tries = 0; path_.empty(); ++tries) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("progtest-" + std::to_string(random()));
    if (std::filesystem::create_directory(dir)) path_ = dir.string();
    else if (tries == 100) throw std::runtime_error("cannot make a scratch folder in " + dir.parent_path().string());
  }
#else
  // mkdtemp overwrites the X's in place, so the pattern must be a writable string; afterwards it
  // holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "progtest-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
  path_ = pattern;
#endif
  for (const auto& [name, content] : files) AddFile(name, content);
}

ScratchDir::~ScratchDir() {
  // The overloads taking an error code do not report failures by throwing, which a destructor must
  // not do.
  std::error_code ignored;
  // A test may have taken the read or search permission away.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::AddFile(const std::string& name, const std::string& content) {
  std::filesystem::path file = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!stream) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

std::string ScratchDir::AddDirectory(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(dir);
  return dir.string();
}

InDirectory::InDirectory(const std::string& path) {
  // An empty saved_ marks that there is no directory to return to.
  if (::getcwd(saved_, sizeof saved_) == nullptr) saved_[0] = 0;
  entered_ = ::chdir(path.c_str()) == 0;
}

InDirectory::~InDirectory() {
  // Staying here would run every later test in the wrong directory.
  if (saved_[0] && ::chdir(saved_) != 0) std::abort();
}
