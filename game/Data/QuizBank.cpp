#include "Data/QuizBank.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/template/TemplateLibrary.h"

std::vector<QuizQuestion> QuizBank::Parse(const std::string& text, const std::string& quiz,
                                          const std::vector<int>& answerKeys, std::string& error) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false, true);
  if (root.is_discarded() || !root.is_object()) return error = "not a JSON object", std::vector<QuizQuestion>{};
  if (!root.contains(quiz) || !root[quiz].is_array()) return error = quiz + ": missing or not a list", std::vector<QuizQuestion>{};
  const nlohmann::json& list = root[quiz];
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
    if (key < 0 || key >= static_cast<int>(question.options.size()) ||
        question.options[static_cast<size_t>(key)] != entry["answer"].get<std::string>())
      return error = where + ".answer: must be option " + std::to_string(key + 1), std::vector<QuizQuestion>{};
    questions.push_back(std::move(question));
  }
  return questions;
}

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
