#include "cli/platform/device_names.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kravo {

namespace {

TEST(DeviceNames, TheLastPartOfAPathInAnyCaseWithAnyExtension) {
  struct Row {
    std::string_view path;
    bool device;
  };
  const Row rows[] = {
      // The weapon names that are devices: CON, PRN, AUX, NUL.
      {"CON.QWX", true},
      {"con.qwx", true},
      {"Con", true},
      {"PRN.QWX", true},
      {"AUX.QWX", true},
      {"NUL.tar.gz", true},  // from the first dot on, whatever follows
      {"CON .QWX", true},    // blanks before the dot are ignored
      {"CON:", true},
      {"weapons\\con.qwx", true},
      {"weapons/NUL.QWX", true},
      {"C:con.QWX", true},
      {"COM1", true},
      {"com9.QWX", true},
      {"LPT1.QWX", true},
      {"lpt5", true},
      {"COM\xC2\xB9.QWX", true},  // COM with a superscript one
      {"LPT\xC2\xB3", true},      // LPT with a superscript three
      // Near misses.
      {"COM0", false},
      {"COM10", false},
      {"LPT", false},
      {"COM", false},
      {"COM\xC2\xB4", false},  // an acute accent is no digit
      {"CONS.QWX", false},
      {"ACON.QWX", false},
      {"CO.QWX", false},
      {"NULL", false},
      {".CON", false},
      {"x.CON", false},           // the extension is not the name
      {"con\\RPSJL.QWX", false},  // a folder further up
      {"RPSJL.QWX", false},
      {"", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(isWindowsDeviceName(row.path), row.device) << row.path;
  }
}

}  // namespace

}  // namespace kravo
