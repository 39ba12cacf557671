/*
 * Reads JSON files that map sprite names to entries, checks them field by field and keeps the
 * results for lookup by name. A file is first read and parsed into a ParsedManifest, which touches
 * no shared state, and Take then turns it into entries, reporting problems as it goes. Inside an
 * entry, an EntryReader fetches fields with fallbacks and remembers the first fault, which the
 * Read functions hand back to Take. A faulty entry is stored as Broken, so one mistake costs one
 * sprite and not the whole file. The load functions return false if anything was reported as an
 * error, even when other entries loaded.
 */
#include "engine/render/SpriteManifest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/render/SdlColor.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A fault found in one entry: the field (dotted path inside the entry) and what is wrong.
struct EntryFault {
  // A path such as "card.radius", or a name in brackets such as "(entry)" when the fault is not in
  // one field.
  std::string field;
  std::string problem;
};

std::string Describe(const Json& value) {
  std::string text = value.dump();
  // Keeps quoted values short in messages: 37 characters and three dots make 40.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

void LineAndColumn(const std::string& text, size_t byte, size_t* line, size_t* column) {
  *line = 1;
  *column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++*line;
      *column = 1;
    } else {
      ++*column;
    }
  }
}

// Reads one JSON object leniently: a getter that meets a bad value records a fault and returns the
// fallback, so callers can read straight through and test Fault() once at the end. It refers to
// the object without copying it, so the JSON must outlive the reader.
class EntryReader {
 public:
  EntryReader(const Json& object, std::string prefix) : object_(object), prefix_(std::move(prefix)) {}

  // Fields of the object that the reader does not know: warned about (a typo shows), but
  // the entry still loads, so a newer field never turns a sprite into the placeholder.
  void CheckKnown(std::initializer_list<const char*> known) {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
        warnings_.push_back(EntryFault{prefix_ + it.key(), "unknown field, ignored (known: " + Join(known) + ")"});
    }
  }
  const std::vector<EntryFault>& Warnings() const { return warnings_; }

  bool Has(const char* field) const { return object_.contains(field); }

  // A missing field is a fault only when required; a field of the wrong type is a fault in both
  // cases.
  std::string String(const char* field, const std::string& fallback, bool required = false) {
    if (!object_.contains(field)) {
      if (required) Fail(field, "missing");
      return fallback;
    }
    const Json& value = object_[field];
    if (!value.is_string()) {
      Fail(field, "expected a string, got " + Describe(value));
      return fallback;
    }
    return value.get<std::string>();
  }

  SDL_Color Color(const char* field, SDL_Color fallback, bool required = false) {
    if (!object_.contains(field)) {
      if (required) Fail(field, "missing (a colour \"#RRGGBB\" or \"#RRGGBBAA\")");
      return fallback;
    }
    const Json& value = object_[field];
    // Filled by ParseHexColor, and returned only when that succeeds.
    SDL_Color color;
    if (!value.is_string() || !ParseHexColor(value.get<std::string>(), &color)) {
      Fail(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(value));
      return fallback;
    }
    return color;
  }

  // The limits apply to the value in the file, not to the fallback. Radius uses this: its fallback
  // -1 lies outside 0 to 4096, so "not given" cannot be confused with a written value.
  float Number(const char* field, float fallback, float minimum, float maximum) {
    if (!object_.contains(field)) return fallback;
    const Json& value = object_[field];
    if (!value.is_number()) {
      Fail(field, "expected a number, got " + Describe(value));
      return fallback;
    }
    const double number = value.get<double>();
    // Checked as a double before narrowing, so a number too big for a float is refused first.
    // Written as a negated "inside" test, it would refuse NaN too.
    if (!(number >= minimum && number <= maximum)) {
      Fail(field, "expected a number from " + Format(minimum) + " to " + Format(maximum) + ", got " + Describe(value));
      return fallback;
    }
    return static_cast<float>(number);
  }

  SDL_Point Size(const char* field, SDL_Point fallback) {
    if (!object_.contains(field)) return fallback;
    const Json& value = object_[field];
    // The order matters: the length is tested before indexing and the type before reading. Values
    // are compared as long long, so a huge one is refused and not cut down to an int that might
    // pass.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer() ||
        value[0].get<long long>() < 1 || value[1].get<long long>() < 1 || value[0].get<long long>() > 4096 ||
        value[1].get<long long>() > 4096) {
      Fail(field, "expected [width, height] in whole pixels from 1 to 4096, got " + Describe(value));
      return fallback;
    }
    return SDL_Point{value[0].get<int>(), value[1].get<int>()};
  }

  template <typename Enum>
  Enum Choice(const char* field, Enum fallback, std::initializer_list<std::pair<const char*, Enum>> choices) {
    if (!object_.contains(field)) return fallback;
    const Json& value = object_[field];
    // Names must match exactly, including case. A value that is not a string goes on to the same
    // message as an unknown name, which lists the accepted ones.
    if (value.is_string()) {
      for (const auto& [name, choice] : choices)
        if (value.get<std::string>() == name) return choice;
    }
    std::string names;
    for (const auto& [name, choice] : choices) names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
    Fail(field, "expected one of " + names + ", got " + Describe(value));
    return fallback;
  }

  void Fail(const std::string& field, const std::string& problem) {
    // The first fault wins. Later ones are often results of it, and callers can add a general
    // check afterwards without hiding the precise message.
    if (!fault_) fault_ = EntryFault{prefix_ + field, problem};
  }
  const std::optional<EntryFault>& Fault() const { return fault_; }

 private:
  static std::string Join(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* name : names) out += std::string(out.empty() ? "" : ", ") + name;
    return out;
  }
  // A stream prints 4096 as "4096", where std::to_string would give "4096.000000".
  static std::string Format(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
  }

  const Json& object_;
  std::string prefix_;
  std::optional<EntryFault> fault_;
  std::vector<EntryFault> warnings_;
};

// Has static lifetime, so the array behind the list stays valid for later calls. "none" is offered
// to cards; ReadShapeStyle has its own list without it.
const std::initializer_list<std::pair<const char*, ShapeKind>> ShapeChoices = {
    {"rounded", ShapeKind::Rounded}, {"circle", ShapeKind::Circle}, {"plain", ShapeKind::Plain}, {"none", ShapeKind::None}};

// Reads on after a fault and fills the entry with fallbacks; that does no harm because Take marks
// the entry Broken when a fault comes back.
std::optional<EntryFault> ReadCard(const Json& card, SpriteEntry& entry, std::vector<EntryFault>& warnings) {
  if (!card.is_object()) return EntryFault{"card", "expected an object, got " + Describe(card)};
  EntryReader reader(card, "card.");
  reader.CheckKnown({"emoji", "symbol", "color", "label", "shape", "radius", "size"});
  entry.card.emoji = reader.String("emoji", "");
  entry.card.symbol = reader.String("symbol", "");
  if (!entry.card.emoji.empty() && !entry.card.symbol.empty()) reader.Fail("symbol", "a card has an emoji or a symbol, not both");
  entry.card.label = reader.String("label", "");
  // Must be read before the colour, since the shape decides whether a colour is required.
  entry.card.shape = reader.Choice("shape", ShapeKind::Rounded, ShapeChoices);
  // A card without a body needs no colour.
  entry.card.color = reader.Color("color", SDL_Color{255, 255, 255, 255}, entry.card.shape != ShapeKind::None);
  entry.card.radius = reader.Number("radius", -1, 0, 4096);
  entry.nativeSize = reader.Size("size", SDL_Point{SpriteManifest::DefaultCardSize, SpriteManifest::DefaultCardSize});
  // Such a card would draw nothing at all. With a body, a card with no emoji, symbol or label is
  // accepted as a plain tile.
  if (!reader.Fault() && entry.card.emoji.empty() && entry.card.symbol.empty() && entry.card.label.empty() &&
      entry.card.shape == ShapeKind::None)
    reader.Fail("emoji", "a card with shape \"none\" needs an emoji, a symbol or a label");
  entry.kind = SpriteKind::Card;
  warnings.insert(warnings.end(), reader.Warnings().begin(), reader.Warnings().end());
  return reader.Fault();
}

// The fields of a shape, shared by shape entries and the shape layers of pictures.
void ReadShapeStyle(EntryReader& reader, ShapeStyle& style) {
  style.kind = reader.Choice("type", ShapeKind::Rounded,
                            {{"rounded", ShapeKind::Rounded}, {"circle", ShapeKind::Circle}, {"plain", ShapeKind::Plain}});
  // Read first because color2 falls back to it and the border colour is a darker shade of it.
  style.color = reader.Color("color", SDL_Color{255, 255, 255, 255}, true);
  style.color2 = reader.Color("color2", style.color);
  // Giving color2 is enough to get a vertical gradient. A gradient without color2 runs from the
  // colour to itself and so looks flat.
  style.gradient = reader.Choice("gradient", reader.Has("color2") ? GradientKind::Vertical : GradientKind::None,
                                {{"none", GradientKind::None},
                                 {"vertical", GradientKind::Vertical},
                                 {"horizontal", GradientKind::Horizontal},
                                 {"radial", GradientKind::Radial}});
  style.radius = reader.Number("radius", -1, 0, 4096);
  style.border = reader.Number("border", 0, 0, 1024);
  style.borderColor = reader.Color("borderColor", ShadeColor(style.color, -0.35f));
  style.softness = reader.Number("softness", 0, 0, 4096);
}

std::optional<EntryFault> ReadShape(const Json& shape, SpriteEntry& entry, std::vector<EntryFault>& warnings) {
  if (!shape.is_object()) return EntryFault{"shape", "expected an object, got " + Describe(shape)};
  EntryReader reader(shape, "shape.");
  reader.CheckKnown({"type", "color", "color2", "gradient", "radius", "border", "borderColor", "softness", "size"});
  ReadShapeStyle(reader, entry.shape);
  // Goes through the same reader as the style, so a bad size is returned as the fault if the style
  // had none.
  entry.nativeSize = reader.Size("size", SDL_Point{SpriteManifest::DefaultShapeSize, SpriteManifest::DefaultShapeSize});
  entry.kind = SpriteKind::Shape;
  warnings.insert(warnings.end(), reader.Warnings().begin(), reader.Warnings().end());
  return reader.Fault();
}

// [x, y, width, height] in pixels; the position may be anywhere, the size must be positive.
std::optional<SDL_FRect> ReadLayerRect(const Json& value) {
  if (!value.is_array() || value.size() != 4) return std::nullopt;
  float parts[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!value[i].is_number()) return std::nullopt;
    const double number = value[i].get<double>();
    // Negative positions are allowed, so a layer can start outside the picture, but within bounds
    // that keep later scaling manageable.
    if (!(number >= -8192 && number <= 8192)) return std::nullopt;
    parts[i] = static_cast<float>(number);
  }
  // Tested after the conversion to float, so a size so tiny that it becomes 0 is refused as well.
  if (!(parts[2] > 0 && parts[3] > 0)) return std::nullopt;
  return SDL_FRect{parts[0], parts[1], parts[2], parts[3]};
}

// Unlike ReadCard, it stops at the first fault, since later checks need the earlier parts to have
// the right form. Layers read before the fault stay in the entry, which Take then marks Broken.
std::optional<EntryFault> ReadPicture(const Json& picture, SpriteEntry& entry, std::vector<EntryFault>& warnings) {
  if (!picture.is_object()) return EntryFault{"picture", "expected an object, got " + Describe(picture)};
  EntryReader reader(picture, "picture.");
  reader.CheckKnown({"size", "layers"});
  entry.kind = SpriteKind::Picture;
  if (!picture.contains("size")) return EntryFault{"picture.size", "missing ([width, height] in whole pixels)"};
  entry.nativeSize = reader.Size("size", SDL_Point{SpriteManifest::DefaultCardSize, SpriteManifest::DefaultCardSize});
  // Reported before the layers are looked at, because their rectangles are given in this size's
  // pixels.
  if (reader.Fault()) return reader.Fault();
  if (!picture.contains("layers") || !picture["layers"].is_array() || picture["layers"].empty())
    return EntryFault{"picture.layers", "expected a list of at least one layer"};
  const Json& layers = picture["layers"];
  for (size_t i = 0; i < layers.size(); ++i) {
    // Ends in a dot so field names can be added directly, as in "picture.layers[2].rect". The
    // message about the layer itself cuts the dot off.
    const std::string where = "picture.layers[" + std::to_string(i) + "].";
    const Json& value = layers[i];
    if (!value.is_object()) return EntryFault{where.substr(0, where.size() - 1), "expected an object, got " + Describe(value)};
    EntryReader layerReader(value, where);
    layerReader.CheckKnown({"rect", "shape", "emoji", "flip", "opacity"});
    PictureLayer layer;
    if (!value.contains("rect")) return EntryFault{where + "rect", "missing ([x, y, width, height] in pixels)"};
    std::optional<SDL_FRect> rect = ReadLayerRect(value["rect"]);
    if (!rect)
      return EntryFault{where + "rect", "expected [x, y, width, height] with a positive size, got " + Describe(value["rect"])};
    layer.rect = *rect;
    // Equal means both are present or both are absent, and either is a fault.
    if (value.contains("shape") == value.contains("emoji"))
      return EntryFault{where + "(layer)", "expected exactly one of \"shape\" or \"emoji\""};
    if (value.contains("shape")) {
      const Json& shape = value["shape"];
      if (!shape.is_object()) return EntryFault{where + "shape", "expected an object, got " + Describe(shape)};
      // A reader of its own gives the nested fields their full path, such as
      // "picture.layers[0].shape.color", and the same strict treatment as a shape entry.
      EntryReader shapeReader(shape, where + "shape.");
      shapeReader.CheckKnown({"type", "color", "color2", "gradient", "radius", "border", "borderColor", "softness"});
      ReadShapeStyle(shapeReader, layer.shape);
      // Added before the fault check so a misspelt field is still mentioned when the shape is
      // refused; it may be the cause.
      warnings.insert(warnings.end(), shapeReader.Warnings().begin(), shapeReader.Warnings().end());
      if (shapeReader.Fault()) return shapeReader.Fault();
      layer.isShape = true;
    } else {
      layer.emoji = layerReader.String("emoji", "", true);
      // Adds a fault only for an empty string. A value of the wrong type also arrives here as "",
      // but its own fault was recorded first and is kept.
      if (layer.emoji.empty()) layerReader.Fail("emoji", "expected an emoji");
    }
    // The type is tested first because value() throws when the stored value cannot be converted to
    // bool.
    if (value.contains("flip") && !value["flip"].is_boolean())
      layerReader.Fail("flip", "expected true or false, got " + Describe(value["flip"]));
    else
      layer.flip = value.value("flip", false);
    layer.opacity = layerReader.Number("opacity", 1, 0, 1);
    warnings.insert(warnings.end(), layerReader.Warnings().begin(), layerReader.Warnings().end());
    if (layerReader.Fault()) return layerReader.Fault();
    // The list order is the painting order: DrawPicture puts later layers over earlier ones.
    entry.layers.push_back(layer);
  }
  warnings.insert(warnings.end(), reader.Warnings().begin(), reader.Warnings().end());
  return reader.Fault();
}

}  // namespace

// Keeps the message as well as logging it, so errors_ holds what went wrong across loads. Warnings
// about unknown fields do not pass through here.
void SpriteManifest::Report(const std::string& message) {
  errors_.push_back(message);
  Log::Error(message);
}

namespace {

// A manifest file read and parsed, or why it could not be.
struct ParsedManifest {
  // Stays a JSON null when there is a problem, so the problem must be tested before root is used.
  Json root;
  std::string problem;  // empty when root holds the file
};

// Works on its argument and a local result alone and does not report, which lets LoadFolder run it
// on several threads at once.
ParsedManifest ParseManifest(const std::string& text) {
  ParsedManifest parsed;
  // Printing or copying a value recurses once per level: far too deep a file is refused unread.
  if (BoundedJson::NestingDepth(text) > BoundedJson::kMaxDepth) {
    parsed.problem = "nested deeper than " + std::to_string(BoundedJson::kMaxDepth) + " levels";
    return parsed;
  }
  try {
    parsed.root = Json::parse(text);
  } catch (const Json::parse_error& error) {
    size_t line, column;
    // The library counts the bytes it has read, so the offending one is at byte - 1. The test
    // keeps a count of 0 from wrapping round to a huge offset.
    LineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0, &line, &column);
    std::string detail = error.what();
    // Drops the library's own prefix with its error number and position, since the position is
    // given above in a clearer form.
    if (const size_t colon = detail.rfind(": "); colon != std::string::npos) detail = detail.substr(colon + 2);
    parsed.problem = "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                     BoundedJson::Shorten(detail, 200);
  }
  return parsed;
}

bool ReadWhole(const std::string& path, std::string& text) {
  // Binary mode keeps the bytes as they are on disk, without line ending conversion. An empty file
  // counts as read and fails later as invalid JSON, so the message tells it apart from one that
  // cannot be opened.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace

bool SpriteManifest::LoadFolder(const std::string& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  // Uses the forms that fill an error code instead of throwing. Subfolders are not entered, and
  // the extension must be ".json" in lower case.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // A failure part way through the listing also lands here, before any file is read, so a partial
  // list is never loaded.
  if (error) {
    Report("sprites manifest: cannot read the folder '" + folder + "': " + error.message());
    return false;
  }
  // The directory gives its files in no set order. Since the first declaration of a name wins,
  // sorting makes the winner the same on each run.
  std::sort(files.begin(), files.end());
  // Parsing is most of the work and each file stands alone: a few threads parse while the
  // entries are taken in file-name order below, so messages and duplicates read as before.
  struct File {
    bool opened = false;
    ParsedManifest parsed;
  };
  // Sized before the threads start and not resized after, so each thread writes to its own
  // elements and no lock is needed.
  std::vector<File> read(files.size());
  // hardware_concurrency() may return 0 for unknown, which the clamp raises to 1. Two files on an
  // eight core machine use min(2, 4) = 2 threads; an empty folder gives 0.
  const size_t threads = std::min<size_t>(files.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread takes share 0 itself. With 4 threads and 10 files,
  // worker 1 reads files 1, 5 and 9 while the caller reads 0, 4 and 8.
  for (size_t t = 1; t < threads; ++t)
    workers.emplace_back([&, t] {
      for (size_t i = t; i < files.size(); i += threads) {
        std::string text;
        if ((read[i].opened = ReadWhole(files[i].string(), text))) read[i].parsed = ParseManifest(text);
      }
    });
  // With no files threads is 0; the loop does not run then, and the max keeps the step from being
  // zero.
  for (size_t i = 0; i < files.size(); i += std::max<size_t>(threads, 1)) {
    std::string text;
    if ((read[i].opened = ReadWhole(files[i].string(), text))) read[i].parsed = ParseManifest(text);
  }
  // The workers hold references to local variables, and their results are read below, so they must
  // be finished first. Entries and messages are handled after this, on the calling thread.
  for (std::thread& worker : workers) worker.join();
  bool ok = true;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string path = files[i].string();
    if (!read[i].opened) {
      Report("sprites manifest '" + path + "': cannot be opened");
      ok = false;
    } else {
      // Take stands before "&& ok" so it still runs after an earlier file has failed; the other
      // way round, one bad file would skip the rest.
      ok = Take(read[i].parsed.root, read[i].parsed.problem, path, files[i].parent_path().string()) && ok;
    }
  }
  return ok;
}

bool SpriteManifest::LoadFile(const std::string& path) {
  std::string text;
  if (!ReadWhole(path, text)) {
    Report("sprites manifest '" + path + "': cannot be opened");
    return false;
  }
  // PNG paths are resolved against the manifest's own folder: for "a/b.json" that is "a".
  return LoadText(text, path, std::filesystem::path(path).parent_path().string());
}

// The file name serves messages and the entry's record of where it was declared; it is not opened
// here.
bool SpriteManifest::LoadText(const std::string& text, const std::string& fileName, const std::string& folder) {
  ParsedManifest parsed = ParseManifest(text);
  return Take(parsed.root, parsed.problem, fileName, folder);
}

bool SpriteManifest::Take(const Json& root, const std::string& problem, const std::string& fileName,
                          const std::string& folder) {
  const std::string where = "sprites manifest '" + fileName + "'";
  // Comes first because root is null after a failed parse and would otherwise be reported as "not
  // an object".
  if (!problem.empty()) {
    Report(where + ": " + problem + "; no sprite of this file is loaded");
    return false;
  }
  if (!root.is_object()) {
    Report(where + ": expected an object of sprite name -> entry, got " + Describe(root));
    return false;
  }
  bool ok = true;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& name = it.key();
    // Covers names from earlier files and earlier loads, and a Broken first declaration also holds
    // its name. Two equal keys within one file do not show up here, since the parsed object holds
    // a key once.
    if (const auto existing = entries_.find(name); existing != entries_.end()) {
      Report(where + ": entry '" + name + "': already declared in '" + existing->second.manifestFile +
             "'; the first declaration is kept");
      ok = false;
      continue;
    }
    SpriteEntry entry;
    entry.name = name;
    entry.manifestFile = fileName;
    const Json& value = it.value();
    std::optional<EntryFault> fault;
    std::vector<EntryFault> warnings;
    if (name.empty()) {
      // Still stored below, under the empty name, as a Broken entry.
      fault = EntryFault{"(name)", "the sprite name is empty"};
    } else if (!value.is_object()) {
      fault = EntryFault{"(entry)", "expected an object with \"png\", \"card\", \"shape\" or \"picture\", got " + Describe(value)};
    } else {
      // Counts the kinds present: {} gives 0 and an entry with both "png" and "card" gives 2, and
      // both are refused instead of one kind being picked silently.
      const int kinds = static_cast<int>(value.contains("png")) + static_cast<int>(value.contains("card")) +
                        static_cast<int>(value.contains("shape")) + static_cast<int>(value.contains("picture"));
      for (auto field = value.begin(); field != value.end(); ++field)
        if (field.key() != "png" && field.key() != "card" && field.key() != "shape" && field.key() != "picture")
          warnings.push_back(EntryFault{field.key(), "unknown field, ignored (known: png, card, shape, picture)"});
      if (kinds != 1) {
        fault = EntryFault{"(entry)", "expected exactly one of \"png\", \"card\", \"shape\" or \"picture\""};
      } else if (value.contains("png")) {
        const Json& png = value["png"];
        if (!png.is_string() || png.get<std::string>().empty()) {
          fault = EntryFault{"png", "expected a file path relative to the sprites folder, got " + Describe(png)};
        } else if (std::filesystem::path(png.get<std::string>()).is_absolute()) {
          // Joining a folder with an absolute path would drop the folder, so such a path is
          // refused before the join below.
          fault = EntryFault{"png", "must be relative to the sprites folder, got " + Describe(png)};
        } else {
          // The file's existence is not checked at load; SpriteLibrary finds out when it first
          // decodes the image.
          entry.kind = SpriteKind::Png;
          entry.pngPath = (std::filesystem::path(folder) / png.get<std::string>()).string();
        }
      } else if (value.contains("card")) {
        fault = ReadCard(value["card"], entry, warnings);
      } else if (value.contains("picture")) {
        fault = ReadPicture(value["picture"], entry, warnings);
      } else {
        fault = ReadShape(value["shape"], entry, warnings);
      }
    }
    // Logged whether or not the entry has a fault, and without changing the result: unknown fields
    // alone leave it true.
    for (const EntryFault& warning : warnings)
      Log::Warning(where + ": entry '" + name + "': field '" + warning.field + "': " + warning.problem);
    if (fault) {
      Report(where + ": entry '" + name + "': field '" + fault->field + "': " + fault->problem);
      // Replaces the kind a Read function may already have set, so fields filled before the fault
      // are not drawn.
      entry.kind = SpriteKind::Broken;
      ok = false;
    }
    // Broken entries are stored too. The library can then tell a faulty sprite, already reported
    // here, from a name it has never heard of, which it reports itself.
    entries_.emplace(name, std::move(entry));
  }
  return ok;
}

// Returns Broken entries like the rest, so callers must check the kind. The pointer refers to the
// manifest's own entry and is not to be freed.
const SpriteEntry* SpriteManifest::Find(const std::string& name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

// Includes the names of Broken entries, in the order in which entries_ is walked.
std::vector<std::string> SpriteManifest::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

}  // namespace engine
