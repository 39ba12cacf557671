// The idiom and poetry quizzes: typing, answering, the clock, the two videos and the shipped
// questions' right options.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Data/QuizBank.h"
#include "ServicesTestSupport.h"
#include "UI/Popup/minigame/MinigameIdiomUI.h"
#include "UI/Popup/minigame/MinigamePoetryUI.h"
#include "UI/Popup/minigame/MinigameResultUI.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/render/Utf8.h"
#include "engine/template/WindowOpener.h"
#include "engine/ui/Text.h"

namespace servicestest {
namespace {

using engine::Node;

// Zero-based index of the right option for each of the eight questions, in the order they are
// asked. The first entry, 1, is the middle of three options. The tests below press these options
// and also compare the list with QuizBank::AnswerKeys, so the two must change together.
const std::vector<int> kIdiomKeys = {1, 2, 0, 1, 2, 0, 1, 2};
const std::vector<int> kPoetryKeys = {1, 2, 1, 0, 0, 1, 2, 2};

class QuizTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    // The quiz strings are cut down to bare patterns, so a test can expect exact texts: 120
    // seconds shows as "120s" and the fourth question as "4/8".
    Texts::LoadFiles({{"test.json", kTestTexts},
                      {"quiz.json", R"({"quiz.timer": "{0}s", "quiz.tip": "tip {0}", "quiz.counter": "{0}/{1}"})"}});
    UseStandInStartWindow();
    StartGame();
    Run(1.0f);  // the advert service starts and loads its first video
  }
  // Opens the window through a WindowOpener on a fresh node under the popup root. The result is
  // null when no window opened or the window lacks the Quiz component, so callers assert on it
  // before use.
  template <typename Quiz>
  Quiz* OpenQuiz(const char* path) {
    Node* holder = PopupRoot()->CreateChild("opener");
    auto* opener = holder->AddComponent<engine::WindowOpener>();
    opener->templatePath = path;
    Node* window = opener->OpenWindow();
    Frame();
    return window ? window->GetComponent<Quiz>() : nullptr;
  }
  // Waits until the current question's options are up (at most `seconds`).
  bool WaitForOptions(QuizWindow& quiz, float seconds = 10) {
    // Steps one frame at a time and stops as soon as the panel is up, so a test spends no more
    // quiz time than the typing needs. The check after the loop catches a panel that came up in
    // the very last frame.
    for (float t = 0; t < seconds; t += kFrame) {
      if (quiz.answerPanel->ActiveSelf()) return true;
      Frame();
    }
    return quiz.answerPanel->ActiveSelf();
  }
  // Taps the parent node of the option's text. The option is zero-based and not range-checked.
  // False means that the tap did not land, which one test uses to show that hidden options cannot
  // be pressed.
  bool Press(QuizWindow& quiz, int option) {
    return Pointer().Tap(quiz.answersText[static_cast<size_t>(option)]->node().Parent());
  }
  MinigameResultUI* Result() const {
    for (Node* child : PopupRoot()->Children())
      if (auto* result = child->GetComponent<MinigameResultUI>()) return result;
    return nullptr;
  }
  // False both for a lost quiz and for no result at all, so a test that expects a loss must first
  // check that Result() is not null.
  bool ResultSaysWin() const {
    MinigameResultUI* result = Result();
    return result && result->winEffectObj->ActiveSelf();
  }
  void WatchVideo() { Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f); }
};

TEST_F(QuizTest, EightRightAnswersWinWithTheUpgradeSoundAfterEach) {
  auto* quiz = OpenQuiz<MinigameIdiomUI>("windows/MinigameIdiomUI");
  ASSERT_NE(quiz, nullptr) << Errors();
  ASSERT_EQ(quiz->questions.size(), 8u);
  const double money = DataController::playerInfo.money;
  for (int question = 0; question < 8; ++question) {
    ASSERT_TRUE(WaitForOptions(*quiz)) << question;
    // Checked before every answer, the last one included, so a win that came after fewer than
    // eight answers would fail here.
    EXPECT_EQ(Result(), nullptr);
    const int sounds = EffectCount("upgrade");
    ASSERT_TRUE(Press(*quiz, kIdiomKeys[static_cast<size_t>(question)])) << question;
    Frame();
    EXPECT_EQ(EffectCount("upgrade"), sounds + 1) << question;
  }
  EXPECT_TRUE(quiz->Finished());
  EXPECT_TRUE(ResultSaysWin());
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, money) << "a quiz pays nothing";
}

TEST_F(QuizTest, AWrongAnswerLosesAtOnceOnAnyQuestion) {
  // The first, a middle and the last question. Each round opens a new quiz, so the previous one
  // has to be gone by then.
  for (int wrongAt : {0, 3, 7}) {
    auto* quiz = OpenQuiz<MinigamePoetryUI>("windows/MinigamePoetryUI");
    ASSERT_NE(quiz, nullptr) << Errors();
    for (int question = 0; question < wrongAt; ++question) {
      ASSERT_TRUE(WaitForOptions(*quiz));
      ASSERT_TRUE(Press(*quiz, kPoetryKeys[static_cast<size_t>(question)]));
      Frame();
    }
    ASSERT_TRUE(WaitForOptions(*quiz));
    EXPECT_EQ(quiz->countText->text, std::to_string(wrongAt + 1) + "/8");
    const int sounds = EffectCount("upgrade");
    // Adding one modulo 3 gives an option that is not the right one: for question index 3 the key
    // 0 becomes 1, for index 7 the key 2 wraps round to 0.
    ASSERT_TRUE(Press(*quiz, (kPoetryKeys[static_cast<size_t>(wrongAt)] + 1) % 3));
    Frame();
    EXPECT_TRUE(quiz->Finished()) << wrongAt;
    ASSERT_NE(Result(), nullptr);
    EXPECT_FALSE(ResultSaysWin());
    EXPECT_TRUE(Result()->loseObj->ActiveSelf());
    EXPECT_EQ(EffectCount("upgrade"), sounds) << "no sound for a wrong answer";
    // The index stays on the question that was missed, while the counter text above is one higher
    // because it counts from 1.
    EXPECT_EQ(quiz->current, wrongAt);
    Result()->Leave();
    Run(1);
    EXPECT_TRUE(PopupRoot()->Find("MinigamePoetryUI") == nullptr) << "leaving closes the quiz too";
  }
}

TEST_F(QuizTest, TheClockShowsZeroForASecondBeforeTheQuizIsLost) {
  auto* quiz = OpenQuiz<MinigameIdiomUI>("windows/MinigameIdiomUI");
  ASSERT_NE(quiz, nullptr) << Errors();
  EXPECT_EQ(quiz->timerText->text, "120s");
  // The waits end half a second between two ticks, so a few frames more or less do not matter:
  // after 119.5 s the clock has ticked 119 times and 120 - 119 leaves 1.
  Run(119.5f);
  EXPECT_EQ(quiz->timerText->text, "1s");
  Run(1.0f);
  EXPECT_EQ(quiz->timerText->text, "0s");
  EXPECT_EQ(Result(), nullptr) << "zero is still playable";
  Run(1.0f);
  EXPECT_TRUE(quiz->Finished());
  ASSERT_NE(Result(), nullptr);
  EXPECT_FALSE(ResultSaysWin());
}

TEST_F(QuizTest, AddedTimeWaitsForTheVideoThenAddsTwoMinutes) {
  auto* quiz = OpenQuiz<MinigameIdiomUI>("windows/MinigameIdiomUI");
  ASSERT_NE(quiz, nullptr) << Errors();
  // 114 whole seconds have passed, so 120 - 114 leaves 6. The tap then comes about half a second
  // after the tick to 5, well clear of the next one.
  Run(114.5f);
  ASSERT_EQ(quiz->timeLeft, 6);
  Run(1.0f);
  ASSERT_EQ(quiz->timeLeft, 5);
  ASSERT_TRUE(Pointer().Tap(quiz->node().FindDescendant("addTimeButton")));
  Frame();
  // Stops short of the video's end, before the reward can change the time. A clock that kept
  // running would have dropped below 5.
  Run(services.simulatedVideo.videoSeconds - 0.5f);
  EXPECT_EQ(quiz->timeLeft, 5) << "the clock stands still while the video plays";
  // Waits for the change itself, as the exact frame of the reward is not fixed. The limit on
  // frames turns a reward that never comes into a failed check instead of an endless loop. The
  // expected value is 5 + 120 = 125.
  for (int frame = 0; frame < 200 && quiz->timeLeft == 5; ++frame) Frame();
  EXPECT_EQ(quiz->timeLeft, 125) << "two minutes added when the reward arrives";
  for (int frame = 0; frame < 100 && quiz->timeLeft == 125; ++frame) Frame();
  EXPECT_EQ(quiz->timeLeft, 124) << "and the clock goes on";
}

TEST_F(QuizTest, AVideoThatFailsLetsTheClockGoOn) {
  // A copy, so the other simulated settings stay as they were and only playback fails.
  engine::AdvertSimulation failing = services.simulatedVideo;
  failing.failPlayback = true;
  scene->Service<engine::AdvertSdk>().SetSimulation(failing);
  auto* quiz = OpenQuiz<MinigameIdiomUI>("windows/MinigameIdiomUI");
  ASSERT_NE(quiz, nullptr) << Errors();
  for (const char* button : {"addTimeButton", "tipButton"}) {
    const int before = quiz->timeLeft;
    ASSERT_TRUE(Pointer().Tap(quiz->node().FindDescendant(button)));
    Run(3.0f);
    EXPECT_FALSE(quiz->timerPaused) << button;
    // At least two ticks are required in the three seconds: starting from 120 the clock must show
    // 118 or less. One tick alone could have happened before the pause.
    EXPECT_LT(quiz->timeLeft, before - 1) << button << ": the countdown runs again";
  }
}

TEST_F(QuizTest, TheTipNamesTheRightOptionEvenWhileTheQuestionIsTyping) {
  auto* quiz = OpenQuiz<MinigamePoetryUI>("windows/MinigamePoetryUI");
  ASSERT_NE(quiz, nullptr) << Errors();
  ASSERT_TRUE(WaitForOptions(*quiz));
  ASSERT_TRUE(Press(*quiz, kPoetryKeys[0]));
  Frame();
  EXPECT_FALSE(quiz->answerPanel->ActiveSelf()) << "the second question is typing";
  // Calls the reward handler directly, so no video time passes and the second question is still
  // typing. The tip must follow the question now on screen: index 1, whose key is 2, and not the
  // one just answered.
  quiz->OnTipRewarded();
  Frame();
  Node* toast = PopupRoot()->Find("Toast");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->GetComponentInChildren<engine::Text>()->text, "tip " + quiz->options[1][static_cast<size_t>(kPoetryKeys[1])]);
}

TEST_F(QuizTest, AQuestionTypesAtTenCharactersASecondAndItsOptionsWaitForIt) {
  auto* quiz = OpenQuiz<MinigameIdiomUI>("windows/MinigameIdiomUI");
  ASSERT_NE(quiz, nullptr) << Errors();
  // The length is counted in characters and not in bytes. A question of 11 Chinese characters
  // takes 1.1 s, though it fills 33 bytes in UTF-8.
  const float seconds = static_cast<float>(engine::Utf8Length(quiz->questions[0])) / 10.0f;
  // Together the two waits bracket the end of typing, from 0.2 s before it to 0.2 s after it.
  Run(seconds - 0.2f);
  EXPECT_FALSE(quiz->answerPanel->ActiveSelf());
  EXPECT_FALSE(Press(*quiz, 1)) << "the options cannot be pressed yet";
  Run(0.4f);
  EXPECT_TRUE(quiz->answerPanel->ActiveSelf());
  EXPECT_EQ(quiz->problemsText->text, quiz->questions[0]);
}

TEST(QuizBankTest, TheQuizzesUseTheirAnswerKeysAndTheStartChecksTheShippedFile) {
  EXPECT_EQ(QuizBank::AnswerKeys(QuizBank::Idiom), kIdiomKeys);
  EXPECT_EQ(QuizBank::AnswerKeys(QuizBank::Poetry), kPoetryKeys);
  std::string problem;
  EXPECT_TRUE(QuizBank::CheckFile(std::filesystem::path(GAME_SOURCE_DIR) / "assets" / QuizBank::File, problem)) << problem;
}

TEST(QuizBankTest, TheShippedQuestionsHaveTheirRightOptionsWhereTheQuizzesExpectThem) {
  std::ifstream file(std::filesystem::path(GAME_SOURCE_DIR) / "assets" / QuizBank::File);
  std::stringstream text;
  text << file.rdbuf();
  for (const auto& [quiz, keys] : {std::pair{"idiom", kIdiomKeys}, std::pair{"poetry", kPoetryKeys}}) {
    std::string error;
    const std::vector<QuizQuestion> questions = QuizBank::Parse(text.str(), quiz, keys, error);
    // A list that could not be parsed comes back empty with the reason in error, so this one check
    // covers both a refused file and a wrong number of questions.
    ASSERT_EQ(questions.size(), 8u) << quiz << ": " << error;
    for (const QuizQuestion& question : questions) EXPECT_EQ(question.options.size(), 3u) << question.question;
  }
}

// A well-read player must not lose by being right: no question offers an accepted other form
// of its idiom or line next to the form the quiz takes.
TEST(QuizBankTest, NoQuestionOffersAnotherAcceptedFormOfItsAnswer) {
  const struct {
    const char* question;
    const char* otherForm;
  } variants[] = {
      {"成语填空：掩耳盗（　）", "钟"},                 // the older form of the idiom
      {"成语填空：画蛇添（　）", "脚"},                 // the same word for foot
  };
  std::ifstream file(std::filesystem::path(GAME_SOURCE_DIR) / "assets" / QuizBank::File);
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  std::vector<QuizQuestion> all = QuizBank::Parse(text.str(), "idiom", kIdiomKeys, error);
  const std::vector<QuizQuestion> poetry = QuizBank::Parse(text.str(), "poetry", kPoetryKeys, error);
  all.insert(all.end(), poetry.begin(), poetry.end());
  ASSERT_EQ(all.size(), 16u) << error;
  for (const auto& [question, otherForm] : variants) {
    const auto it = std::find_if(all.begin(), all.end(), [&](const QuizQuestion& q) { return q.question == question; });
    // The question must still be in the file under this exact wording. Without this check a
    // reworded question would leave its variant untested, and the iterator below would point past
    // the end.
    ASSERT_NE(it, all.end()) << question;
    EXPECT_EQ(std::count(it->options.begin(), it->options.end(), otherForm), 0) << question << " offers " << otherForm;
  }
}

TEST(QuizBankTest, AnAnswerAwayFromItsPlaceIsRefusedNamingTheField) {
  const std::string text = R"({"idiom": [{"question": "q", "options": ["a", "b", "c"], "answer": "a"}]})";
  std::string error;
  // Key 1 wants the answer "a" in second place, but it stands first. The message counts records
  // from 0 and options from 1, hence "idiom[0]" beside "option 2". With key 0 the same text is
  // accepted.
  EXPECT_TRUE(QuizBank::Parse(text, "idiom", {1}, error).empty());
  EXPECT_EQ(error, "idiom[0].answer: must be option 2");
  EXPECT_EQ(QuizBank::Parse(text, "idiom", {0}, error).size(), 1u);
  EXPECT_TRUE(QuizBank::Parse(text, "poetry", {0}, error).empty());
  EXPECT_EQ(error, "poetry: missing or not a list");
  // Broken JSON also ends in an empty list, not in an exception that would reach the caller.
  EXPECT_TRUE(QuizBank::Parse("{", "idiom", {0}, error).empty());
}

}  // namespace
}  // namespace servicestest
