// Where names can reach devices (Windows), a path that the host opened and
// found to be a device is refused as the devices that cannot be read are,
// whichever layer named it, and its descriptor is closed; where they
// cannot, a device is read like a file.
#include <gtest/gtest.h>

#include <string>

#include "direct_calls.h"
#include "failure/failure.h"
#include "fake_host.h"
#include "input/file_layer.h"
#include "input/line_reader.h"
#include "run/run_state.h"

namespace {

// The first line read from `name`, or the failure's code and message.
std::string FirstLine(FakeHost& host, const FileLayer& layer, const std::string& name) {
  RunState run(host, "", {.blockSize = 512});
  LineReader reader(run.input, layer);
  try {
    reader.Open(Text(name));
    BoundedString line(BoundedString::kMaxCapacity);
    reader.ReadLine(line, line.Capacity());
    return line.Str();
  } catch (const Failure& failure) {
    return std::to_string(failure.code) + " " + failure.message + " status " + std::to_string(failure.status);
  }
}

TEST(ReachedDevice, RefusedOnlyWhereNamesReachDevices) {
  struct Case {
    bool dosDevices;
    Host::FileType type;
    const char* reads;
  };
  const Case cases[] = {
      {true, Host::FileType::Other, "1001 Device name error in file PORT status 1"},
      {false, Host::FileType::Other, "from the device"},
      // A pipe is no device: it is read wherever it is.
      {true, Host::FileType::Pipe, "from the device"},
      {true, Host::FileType::Regular, "from the device"},
  };
  for (const Case& c : cases) {
    for (const FileLayer* layer : {&kShortNameLayer, &kPathNameLayer}) {
      SCOPED_TRACE(std::string(c.dosDevices ? "devices reached" : "no devices") + ", type " +
                   std::to_string(static_cast<int>(c.type)) + (layer == &kShortNameLayer ? ", short" : ", path"));
      FakeHost host;
      host.conventions.dosDevices = c.dosDevices;
      host.AddFile("PORT", "from the device\r\n");
      host.AddDirectory(".");
      host.SetPathIdentity("PORT", {c.type, 7, 1});
      EXPECT_EQ(FirstLine(host, *layer, "PORT"), c.reads);
      EXPECT_EQ(host.OpenCount(), 0u);
    }
  }
}

}  // namespace
