#pragma once
// The quizzes' questions: eight per quiz, three options each, read from
// assets/settings/Quizzes.json. Each entry names its right option, and the file is refused unless
// that option stands where the quiz expects its right answer, so content and answer keys never
// disagree.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

struct QuizQuestion {
  std::string question;
  std::vector<std::string> options;
};

class QuizBank {
 public:
  static constexpr const char* File = "settings/Quizzes.json";
  static constexpr const char* Idiom = "idiom";
  static constexpr const char* Poetry = "poetry";

  // Where each question of the quiz expects its right option (0-based), one per question.
  static const std::vector<int>& AnswerKeys(const std::string& quiz);

  // The questions of a quiz ("idiom" or "poetry"), in order; empty (logged, naming the file and
  // the field) when the file or the quiz cannot be read or an answer is not where `answerKeys`
  // puts it.
  static std::vector<QuizQuestion> Load(const std::string& quiz, const std::vector<int>& answerKeys);
  // Whether every quiz of the file can be played; false with the problem (naming the quiz and
  // field where it is one) when the file is missing, empty or any quiz cannot be read.
  static bool CheckFile(const std::filesystem::path& file, std::string& problem);
  // The same from a JSON text (for tests and the content check); `error` names the field.
  static std::vector<QuizQuestion> Parse(const std::string& text, const std::string& quiz,
                                         const std::vector<int>& answerKeys, std::string& error);
};
