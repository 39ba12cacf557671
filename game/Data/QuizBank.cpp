/*
 * Reads quiz questions from a JSON file and accepts a quiz only if its questions agree with the
 * answer keys held in code. Parse does the checking; CheckFile runs it over both quizzes and hands
 * back the problem, while Load runs it for one quiz and logs the problem. Both take an empty list
 * from Parse as failure.
 */
#include "Data/QuizBank.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLibrary.h"

// Keys are option positions from 0, one per question in file order: the first idiom key, 1, means
// the second option. The lists are static, so the returned reference stays valid; an unknown quiz
// name gets the empty list.
const std::vector<int>& QuizBank::AnswerKeys(const std::string& quiz) {
  static const std::vector<int> idiom = {1, 2, 0, 1, 2, 0, 1, 2};
  static const std::vector<int> poetry = {1, 2, 1, 0, 0, 1, 2, 2};
  static const std::vector<int> none;
  if (quiz == Idiom) return idiom;
  if (quiz == Poetry) return poetry;
  return none;
}

bool QuizBank::CheckFile(const std::filesystem::path& file, std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  // The comma expression stores the message and then yields false; the error returns in Parse work
  // the same way with an empty list.
  if (!in) return problem = "cannot be read (the quizzes take their questions from it)", false;
  std::ostringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  // Caught before parsing so that a blank file gets a clearer message than "not a JSON object".
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return problem = "the file is empty", false;
  for (const char* quiz : {Idiom, Poetry})
    if (Parse(text, quiz, AnswerKeys(quiz), problem).empty()) return false;
  return true;
}

// All or nothing: the first bad entry sets error and drops the questions read so far. On success
// error is left untouched.
std::vector<QuizQuestion> QuizBank::Parse(const std::string& text, const std::string& quiz,
                                          const std::vector<int>& answerKeys, std::string& error) {
  // Nested deeper than any quiz needs: refused before parsing (copying it would recurse per level).
  if (engine::BoundedJson::NestingDepth(text) > engine::BoundedJson::kMaxDepth)
    return error = "nested deeper than " + std::to_string(engine::BoundedJson::kMaxDepth) + " levels", std::vector<QuizQuestion>{};
  // The flags turn exceptions off and allow comments in the file; broken JSON comes back as a
  // discarded value, tested next.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false, true);
  if (root.is_discarded() || !root.is_object()) return error = "not a JSON object", std::vector<QuizQuestion>{};
  if (!root.contains(quiz) || !root[quiz].is_array()) return error = quiz + ": missing or not a list", std::vector<QuizQuestion>{};
  const nlohmann::json& list = root[quiz];
  // The counts must match because answerKeys[i] is read for every entry below.
  if (list.size() != answerKeys.size())
    return error = quiz + ": " + std::to_string(list.size()) + " questions, " + std::to_string(answerKeys.size()) + " expected",
           std::vector<QuizQuestion>{};
  std::vector<QuizQuestion> questions;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = quiz + "[" + std::to_string(i) + "]";
    const nlohmann::json& entry = list[i];
    if (!entry.is_object() || !entry.contains("question") || !entry["question"].is_string() || !entry.contains("options") ||
        !entry["options"].is_array() || !entry.contains("answer") || !entry["answer"].is_string())
      return error = where + ": needs question, options and answer texts", std::vector<QuizQuestion>{};
    QuizQuestion question;
    question.question = entry["question"].get<std::string>();
    for (const nlohmann::json& option : entry["options"]) {
      if (!option.is_string()) return error = where + ".options: not a text", std::vector<QuizQuestion>{};
      question.options.push_back(option.get<std::string>());
    }
    const int key = answerKeys[i];
    // The range test comes first so that the index is valid. With options "a", "b", "c" and key 1
    // the answer text must be "b"; otherwise the message asks for option 2, counted from 1.
    if (key < 0 || key >= static_cast<int>(question.options.size()) ||
        question.options[static_cast<size_t>(key)] != entry["answer"].get<std::string>())
      return error = where + ".answer: must be option " + std::to_string(key + 1), std::vector<QuizQuestion>{};
    questions.push_back(std::move(question));
  }
  return questions;
}

// Reads the file anew on each call. Failures are logged and give an empty list, so callers must
// cope with having no questions.
std::vector<QuizQuestion> QuizBank::Load(const std::string& quiz, const std::vector<int>& answerKeys) {
  const auto path = engine::TemplateLibrary::Default().AssetsRoot() / File;
  std::ifstream file(path);
  if (!file) {
    engine::Log::Error(path.string() + ": cannot read the quiz questions");
    return {};
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::string error;
  std::vector<QuizQuestion> questions = Parse(text.str(), quiz, answerKeys, error);
  if (questions.empty()) engine::Log::Error(path.string() + ": " + error);
  return questions;
}
