// Reading player scripts: words, quotes, comments, and the checks made before a run.

#include <gtest/gtest.h>

#include "player/ScriptParser.h"
#include "player/ScriptTokenizer.h"

namespace kivra::test {
namespace {

// Splitting one line follows a few rules that the cases pin down: a # starts a comment only at the
// beginning of a word, quotes keep spaces and # as they are, and a backslash is special only
// inside quotes.
TEST(ScriptTokenizerTest, SplitsWordsQuotesAndComments) {
  struct Case {
    std::string line;
    // An empty list is a valid result: blank lines and pure comments succeed with no words and are
    // not errors.
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"# only a comment", {}},
      {"wait 1.5", {"wait", "1.5"}},
      {"  frames\t 3  ", {"frames", "3"}},
      {"wait 2 # two seconds", {"wait", "2"}},
      {"expect-log C#", {"expect-log", "C#"}},
      {R"(expect-text Title "Hello there")", {"expect-text", "Title", "Hello there"}},
      {R"(expect-log "a # not a comment")", {"expect-log", "a # not a comment"}},
      {R"(text Field "say \"hi\"")", {"text", "Field", R"(say "hi")"}},
      {R"(text Field "back\\slash")", {"text", "Field", R"(back\slash)"}},
      {R"(text Field "")", {"text", "Field", ""}},
      {R"(key "page up" down)", {"key", "page up", "down"}},
      {R"(call A/B "Type.M" pre"fix")", {"call", "A/B", "Type.M", "prefix"}},
      {R"(tree C:\path)", {"tree", R"(C:\path)"}},
      {"scene\r", {"scene"}},
  };
  // Some cases come in pairs that mark a border. In "wait 2 # two seconds" the # follows a space
  // and cuts the line, while in C# it belongs to the word. A quote that touches a word joins it,
  // so pre"fix" gives prefix, and an empty pair of quotes still gives one empty word.
  for (const auto& c : cases) {
    std::vector<std::string> words;
    std::string error;
    // The text from the splitter is added to the message, since a bare false would not say which
    // rule refused the line.
    ASSERT_TRUE(ScriptTokenizer::Split(c.line, words, error)) << c.line << ": " << error;
    EXPECT_EQ(words, c.words) << c.line;
  }
}

// Each line fails for its own reason: a quote left open, a closing quote that is escaped and so
// does not close, and an escape other than the accepted quote and backslash. The raw strings hold
// a real backslash followed by n, not a line break.
TEST(ScriptTokenizerTest, RejectsUnterminatedQuotesAndUnknownEscapes) {
  struct Case {
    std::string line;
    std::string error;
  } cases[] = {
      {R"(expect-log "open)", "unterminated quote starting at column 12"},
      {R"(expect-log "ends in backslash\)", "unterminated quote"},
      {R"(expect-log "new\nline")", R"(unknown escape '\n')"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(ScriptTokenizer::Split(c.line, words, error)) << c.line;
    // Only part of the message is compared. In the first case the column counts from 1: expect-log
    // takes 10 characters, the space is 11 and the quote is 12.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " gave: " << error;
  }
}

TEST(ScriptParserTest, KeepsCommandsWithTheirLineNumbers) {
  auto r =
      ScriptParser::Parse("# warm up\n\nframes 2\r\n  wait 0.5   # then wait\nexpect-scene \"main menu\"\n", "a.kvs");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.script.file, "a.kvs");
  // This has to stop the test when the count is wrong, because the lines below index into the
  // list.
  ASSERT_EQ(r.script.commands.size(), 3u);
  EXPECT_EQ(r.script.commands[0].line, 3);
  EXPECT_EQ(r.script.commands[0].name, "frames");
  EXPECT_EQ(r.script.commands[0].args, (std::vector<std::string>{"2"}));
  EXPECT_EQ(r.script.commands[1].line, 4);
  EXPECT_EQ(r.script.commands[2].line, 5);
  // The quotes are gone and the space is kept, so the parser passes on the words as the tokenizer
  // split them.
  EXPECT_EQ(r.script.commands[2].args, (std::vector<std::string>{"main menu"}));
}

TEST(ScriptParserTest, AnEmptyScriptAndAByteOrderMarkAreFine) {
  EXPECT_TRUE(ScriptParser::Parse("", "e.kvs").ok);
  // The three bytes are the UTF-8 byte order mark. If they were kept, they would stick to the
  // first word and make it an unknown command. The hex escape ends before the s, which is not a
  // hex digit.
  auto r = ScriptParser::Parse("\xEF\xBB\xBFscene\n", "bom.kvs");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.script.commands.at(0).name, "scene");
}

TEST(ScriptParserTest, AcceptsEveryCommandInItsForms) {
  // The list covers optional arguments left out and given, signs as in -1 and +2, quoted key names
  // and an empty value for text. Parsing does not look at a scene, so the paths need not exist.
  const char* script = R"(wait 0
wait 1.25
frames 0
frames 10
until-scene menu
until-scene menu 2.5
until-log "Loaded scene"
until-log ready 1
click Canvas/Ok
key escape
key space down
key "left shift" up
key a press
key JoystickButton3
touch 100 200.5
touch -1 +2
text Canvas/Name "Ada Lovelace"
text Canvas/Name ""
sensor gyro 0 0 0 1
sensor gyro-rate 0.1 0 -0.1
sensor accel 0 -1 0
sensor compass 270
sensor gyro-present false
look 18.5 -10
expect-scene menu
expect-text Canvas/Title "Hello"
expect-active Canvas/Panel true
expect-log done
tree
tree Canvas
inspect Canvas
get Canvas Transform.position
call Canvas Button.Press
call Canvas Probe.Aim @Other/Thing
pref best_score
scene
quit
)";
  auto r = ScriptParser::Parse(script, "all.kvs");
  ASSERT_TRUE(r.ok) << r.error;
  // The raw string begins right after its bracket and holds one command on each line, so a line
  // added above must raise this number too.
  EXPECT_EQ(r.script.commands.size(), 37u);
}

// These checks need no running app, which is how a script with a mistake near its end can be
// refused before its first command runs.
TEST(ScriptParserTest, RejectsBadLinesNamingFileAndLine) {
  // Some cases sit right at a limit: 1e39 is too large for a float, whose maximum is about 3.4e38,
  // and is refused like a word. nan and inf are refused too, though many number parsers accept
  // them. A member name needs exactly one dot with text on both sides, so .position, Button. and
  // A.B.C all fail.
  struct Case {
    std::string line;
    std::string error;
  } cases[] = {
      {"clik Canvas/Ok", "s.kvs:2: unknown command 'clik'"},
      {"wait", "s.kvs:2: wait: wrong number of arguments (usage: wait SECONDS)"},
      {"wait 1 2", "s.kvs:2: wait: wrong number of arguments (usage: wait SECONDS)"},
      {"wait soon", "s.kvs:2: wait: SECONDS must be a number of seconds, 0 or more, not 'soon'"},
      {"wait -1", "s.kvs:2: wait: SECONDS must be a number of seconds, 0 or more, not '-1'"},
      {"wait nan", "s.kvs:2: wait: SECONDS must be a number of seconds, 0 or more, not 'nan'"},
      {"frames 1.5", "s.kvs:2: frames: COUNT must be a whole number of frames, 0 or more, not '1.5'"},
      {"frames -3", "s.kvs:2: frames: COUNT must be a whole number of frames, 0 or more, not '-3'"},
      {"until-scene", "s.kvs:2: until-scene: wrong number of arguments (usage: until-scene NAME [TIMEOUT])"},
      {"until-scene menu later", "s.kvs:2: until-scene: TIMEOUT must be a number of seconds, 0 or more, not 'later'"},
      {"until-log x 1 2", "s.kvs:2: until-log: wrong number of arguments (usage: until-log TEXT [TIMEOUT])"},
      {"click", "s.kvs:2: click: wrong number of arguments (usage: click PATH)"},
      {"click \"\"", "s.kvs:2: click: the PATH is empty"},
      {"key hyper", "s.kvs:2: key: unknown key 'hyper'"},
      {"key space twice", "s.kvs:2: key: expected down, up or press, not 'twice'"},
      {"touch 1", "s.kvs:2: touch: wrong number of arguments (usage: touch X Y)"},
      {"touch 1 y", "s.kvs:2: touch: 'y' is not a number"},
      {"look 10", "s.kvs:2: look: wrong number of arguments (usage: look YAW PITCH)"},
      {"look left 0", "s.kvs:2: look: 'left' is not a number"},
      {"touch 1e39 0", "s.kvs:2: touch: '1e39' is not a number"},
      {"text Field", "s.kvs:2: text: wrong number of arguments (usage: text PATH VALUE)"},
      {"sensor gyro 0 0 1", "s.kvs:2: sensor: gyro takes 4 numbers, got 3"},
      {"sensor accel 0 x 0", "s.kvs:2: sensor: 'x' is not a number"},
      {"sensor compass inf", "s.kvs:2: sensor: 'inf' is not a number"},
      {"sensor compass 1 2", "s.kvs:2: sensor: compass takes 1 number, got 2"},
      {"sensor gyro-present maybe", "s.kvs:2: sensor: gyro-present takes true or false"},
      {"sensor lidar 1",
       "s.kvs:2: sensor: unknown sensor 'lidar' (known: gyro, gyro-rate, accel, compass, gyro-present)"},
      {"expect-active Panel yes", "s.kvs:2: expect-active: expected true or false, not 'yes'"},
      {"get Canvas position", "s.kvs:2: get: expected TYPE.FIELD, not 'position'"},
      {"get Canvas .position", "s.kvs:2: get: expected TYPE.FIELD, not '.position'"},
      {"call Canvas Button.", "s.kvs:2: call: expected TYPE.METHOD, not 'Button.'"},
      {"call Canvas A.B.C", "s.kvs:2: call: expected TYPE.METHOD, not 'A.B.C'"},
      {"call Canvas Button.Press 1 2", "s.kvs:2: call: wrong number of arguments (usage: call PATH TYPE.METHOD [ARG])"},
      {"pref", "s.kvs:2: pref: wrong number of arguments (usage: pref KEY)"},
      {"scene now", "s.kvs:2: scene: wrong number of arguments (usage: scene)"},
      {"quit 0", "s.kvs:2: quit: wrong number of arguments (usage: quit)"},
      {"expect-log \"unclosed", "s.kvs:2: unterminated quote starting at column 12"},
  };
  for (const auto& c : cases) {
    // The bad line stands between two good ones, so its number must come out as 2 and the valid
    // lines around it must not rescue the script.
    auto r = ScriptParser::Parse("frames 1\n" + c.line + "\nframes 1\n", "s.kvs");
    EXPECT_FALSE(r.ok) << c.line;
    // The whole message is compared, including file, line and usage text, so rewording one in the
    // parser means changing it here.
    EXPECT_EQ(r.error, c.error) << c.line;
  }
}

}  // namespace
}  // namespace kivra::test
