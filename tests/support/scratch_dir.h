#pragma once

#include <climits>
#include <initializer_list>
#include <map>
#include <string>

// The whole content of the file at `path` (empty when it cannot be read).
std::string ReadFile(const std::string& path);

// A fresh temporary directory holding the given files, removed with
// everything in it when the object goes.
class ScratchDir {
 public:
  using Files = std::map<std::string, std::string>;
  ScratchDir() : ScratchDir(Files{}) {}
  explicit ScratchDir(const Files& files);
  ScratchDir(std::initializer_list<Files::value_type> files) : ScratchDir(Files(files)) {}
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }
  // `name` may hold '/' for a file below a subdirectory; missing ones are made.
  std::string AddFile(const std::string& name, const std::string& content);
  std::string AddDirectory(const std::string& name);
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The current directory is `path` for the life of the object.
class InDirectory {
 public:
  explicit InDirectory(const std::string& path);
  ~InDirectory();
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;
  bool Entered() const { return entered_; }

 private:
  char saved_[PATH_MAX];
  bool entered_ = false;
};
