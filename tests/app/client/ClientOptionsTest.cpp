// The client's options: what each gives, what is refused (one line saying
// what is wrong), and the help's one line per option.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/client/ClientOptions.h"

namespace app {
namespace {

// Runs the option parser on word lists and checks the settings, the refusals and the help text
// against each other. A Parsed keeps the verdict, the filled options and the error of one run
// together, and parse() makes a fresh one for each call, so no setting carries over between runs.
// The last case feeds the option names read from ClientHelp back into the parser, which ties the
// help to what is really accepted.
struct Parsed {
  bool ok = false;
  ClientOptions options;
  std::string error;
};

// The words are taken by value because the parser wants mutable char pointers; these point into
// the strings' own buffers, which stay alive until the return. No program name goes in front, so
// the first word is already an option.
Parsed parse(std::vector<std::string> words) {
  std::vector<char*> args;
  for (auto& w : words) args.push_back(w.data());
  Parsed p;
  // Set before parsing, so a run without --resources must still hold this value afterwards.
  p.options.resources = "packaged-default";
  p.ok = ParseClientOptions(args, p.options, p.error);
  return p;
}

TEST(ClientOptions, EachOptionGivesItsSetting) {
  const Parsed none = parse({});
  ASSERT_TRUE(none.ok) << none.error;
  EXPECT_FALSE(none.options.dataDir);
  EXPECT_EQ(none.options.resources, "packaged-default");
  EXPECT_FALSE(none.options.frames) << "without --frames the client runs until its window is closed";
  EXPECT_FALSE(none.options.nullPlatform);
  EXPECT_EQ(none.options.size.width, 1280);
  EXPECT_EQ(none.options.size.height, 720);
  EXPECT_FALSE(none.options.inputScript);
  EXPECT_FALSE(none.options.digest);
  EXPECT_EQ(none.options.digestEvery, 0);

  // Both spellings are mixed on purpose: --resources carries its value after an equals sign, the
  // others take it from the next word.
  const Parsed all = parse({"--data-dir", "/tmp/d", "--resources=/opt/ostrelle", "--frames", "30", "--null-platform",
                            "--size", "2340x1080", "--screenshot", "shot.png", "--verbose", "--input-script",
                            "clicks.json", "--digest"});
  ASSERT_TRUE(all.ok) << all.error;
  EXPECT_EQ(*all.options.dataDir, "/tmp/d");
  EXPECT_EQ(all.options.resources, "/opt/ostrelle");
  EXPECT_EQ(*all.options.frames, 30);
  EXPECT_TRUE(all.options.nullPlatform);
  EXPECT_EQ(all.options.size.width, 2340);
  EXPECT_EQ(all.options.size.height, 1080);
  EXPECT_EQ(*all.options.screenshot, "shot.png");
  EXPECT_TRUE(all.options.verbose);
  EXPECT_EQ(*all.options.inputScript, "clicks.json");
  EXPECT_TRUE(all.options.digest);
  EXPECT_EQ(all.options.digestEvery, 0) << "the end of each battle only";
  EXPECT_FALSE(all.options.help);
  // --digest alone leaves digestEvery at 0, while --digest-every=100 sets the interval and
  // switches digest on too.
  const Parsed every = parse({"--digest-every=100"});
  ASSERT_TRUE(every.ok) << every.error;
  EXPECT_TRUE(every.options.digest) << "--digest-every asks for the digests";
  EXPECT_EQ(every.options.digestEvery, 100);
  EXPECT_TRUE(parse({"--help"}).options.help);
}

TEST(ClientOptions, BadOptionsAreRefusedInOneLine) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames takes a whole number from 1 to 100000000, not \"0\""},
      {{"--frames", "12x"}, "--frames takes a whole number from 1 to 100000000, not \"12x\""},
      {{"--frames", "-3"}, "--frames takes a whole number from 1 to 100000000, not \"-3\""},
      {{"--frames=100000001"}, "--frames takes a whole number from 1 to 100000000, not \"100000001\""},
      {{"--size", "1280"}, "--size takes WIDTHxHEIGHT, each from 1 to 8192, not \"1280\""},
      {{"--size", "0x720"}, "--size takes WIDTHxHEIGHT, each from 1 to 8192, not \"0x720\""},
      {{"--size", "9000x720"}, "--size takes WIDTHxHEIGHT, each from 1 to 8192, not \"9000x720\""},
      {{"--data-dir="}, "--data-dir needs a value"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--verbose=yes"}, "--verbose takes no value"},
      {{"--input-script"}, "--input-script needs a value"},
      {{"--digest=1"}, "--digest takes no value"},
      {{"--digest-every", "0"}, "--digest-every takes a whole number from 1, not \"0\""},
      {{"--digest-every", "ten"}, "--digest-every takes a whole number from 1, not \"ten\""},
      {{"--fullscreen"}, "unknown option \"--fullscreen\" (--help lists the options)"},
      {{"game.json"}, "unknown option \"game.json\" (--help lists the options)"},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.args);
    EXPECT_FALSE(p.ok) << c.args.front();
    // The whole text is compared, including the quoted value: "--frames=100000001", one past the
    // upper limit, must be quoted without the option name.
    EXPECT_EQ(p.error, c.error);
    EXPECT_EQ(p.error.find('\n'), std::string::npos);
  }
}

TEST(ClientOptions, TheHelpListsEveryOptionOnALineOfItsOwn) {
  std::istringstream help(ClientHelp());
  std::string line;
  std::vector<std::string> options;
  // Takes the usage line off first, so that the loop below sees only option lines.
  std::getline(help, line);
  EXPECT_TRUE(line.starts_with("usage: ostrelle")) << line;
  while (std::getline(help, line)) {
    // Stops the case here, since the cut below counts on exactly two leading spaces.
    ASSERT_TRUE(line.starts_with("  --")) << line;
    // For a line starting "  --size " the next space is at index 8, so 8 - 2 = 6 characters are
    // kept: "--size".
    options.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  // The order counts as well, so a new option has to be entered here at its place in the help.
  EXPECT_EQ(options, (std::vector<std::string>{"--data-dir", "--resources", "--frames", "--null-platform", "--size",
                                               "--screenshot", "--input-script", "--digest", "--digest-every",
                                               "--record", "--computer-seat", "--autoplay", "--autoplay-out",
                                               "--verbose", "--help"}));
  // Every option the help names is one the parser takes.
  const std::set<std::string> flags{"--null-platform", "--verbose", "--help", "--digest", "--computer-seat",
                                    "--autoplay"};
  // Each option is parsed alone with a value it can accept. A new flag must join the set above, or
  // it is handed a stray "x"; a new option that takes a number or a size needs its own branch, as
  // "x" would be refused.
  for (const auto& option : options) {
    std::vector<std::string> args{option};
    if (option == "--size") args.push_back("800x600");
    else if (option == "--frames" || option == "--digest-every") args.push_back("5");
    else if (!flags.contains(option))
      args.push_back("x");
    EXPECT_TRUE(parse(args).ok) << option;
  }
}

}  // namespace
}  // namespace app
