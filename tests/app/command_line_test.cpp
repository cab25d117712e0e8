#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velorin {
namespace {

struct Outcome {
  int code;
  std::string out, err;
};

Outcome run(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = runCommandLine(args, out, err);
  return {code, out.str(), err.str()};
}

const std::vector<std::string> kBirth = {"chart", "--name", "Ana", "--date", "15.03.1985",
                                         "--time", "14:30:00", "--zone", "03.00 W",
                                         "--lat", "23.33.00 S", "--lon", "046.38.00 W"};

std::vector<std::string> birthWith(std::vector<std::string> extra) {
  std::vector<std::string> args = kBirth;
  for (std::size_t i = 0; i + 1 < extra.size(); i += 2) {
    bool replaced = false;
    for (std::size_t k = 1; k + 1 < args.size(); ++k)
      if (args[k] == extra[i]) {
        args[k + 1] = extra[i + 1];
        replaced = true;
      }
    if (!replaced) {
      args.push_back(extra[i]);
      args.push_back(extra[i + 1]);
    }
  }
  return args;
}

TEST(CommandLine, ChartAsJson) {
  std::vector<std::string> args = kBirth;
  args.push_back("--json");
  Outcome r = run(args);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  for (const char* field :
       {"\"name\":\"Ana\"", "\"dateText\":\"+15.03.1985\"", "\"timeText\":\"14:30:00\"",
        "\"zoneText\":\"03.00 W\"", "\"calendar\":1", "\"jdUT\":2446140.22916667",
        "\"houseSystem\":9", "\"cusps\":[", "\"bodies\":[{\"index\":1,", "\"index\":32,",
        "\"aspects\":[{\"a\":", "\"elementSums\":[", "\"dignityMarks\":[", "\"houseWeights\":["})
    EXPECT_NE(r.out.find(field), std::string::npos) << field;
  EXPECT_EQ(r.out.back(), '\n');
}

TEST(CommandLine, ChartAsTable) {
  Outcome r = run(kBirth);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("Sol               25 Peixes 04'41\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Vênus             22 Áries 13'03\" R"), std::string::npos) << r.out;
}

TEST(CommandLine, TechniqueOptionsChangeTheChart) {
  auto json = [](std::vector<std::string> args) {
    args.push_back("--json");
    return run(args);
  };
  Outcome placidus = json(birthWith({"--house-system", "6"}));
  ASSERT_EQ(placidus.code, 0) << placidus.err;
  EXPECT_NE(placidus.out.find("\"houseSystem\":6"), std::string::npos);
  Outcome sidereal = json(birthWith({"--zodiac", "8"}));
  ASSERT_EQ(sidereal.code, 0) << sidereal.err;
  EXPECT_NE(sidereal.out.find("\"zodiacMode\":8"), std::string::npos);
  EXPECT_EQ(sidereal.out.find("\"ayanamsa\":0,"), std::string::npos);
}

TEST(CommandLine, EachBadFieldExitsWithTwoAndOneLine) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--date", "31.04.2001"}, "invalid date: 31.04.2001\n"},
      {{"--date", "01.01.6000"}, "invalid date: 01.01.6000 (outside the ephemeris"},
      {{"--time", "25:10:00"}, "invalid time: 25:10:00\n"},
      {{"--lat", "91.00.00 N"}, "invalid latitude: 91.00.00 N\n"},
      {{"--lon", "046.38.00 N"}, "invalid longitude: 046.38.00 N\n"},
      {{"--zone", "3 W"}, "invalid zone: 3 W\n"},
      {{"--house-system", "16"}, "invalid house system: 16\n"},
      {{"--zodiac", "x"}, "invalid zodiac: x\n"},
      {{"--bogus", "1"}, "unknown option: --bogus\n"},
  };
  for (const auto& [extra, message] : cases) {
    Outcome r = run(birthWith(extra));
    EXPECT_EQ(r.code, 2) << message;
    EXPECT_EQ(r.err.rfind(message, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  Outcome missing = run({"chart", "--date"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err, "missing value for --date\n");
  EXPECT_EQ(run({"frobnicate"}).code, 2);
  EXPECT_EQ(run({"--version"}).code, 0);
}

}  // namespace
}  // namespace velorin
