// Reading the level catalogue and every template it names.
#include "content/catalogue.h"

#include <cstdlib>

#include "content/json_reader.h"

namespace kh {
namespace {
using content_json::Node;
using content_json::ReadError;

// Gives "." for a bare file name, so joining with "/" still yields a relative path: "a/b.json"
// gives "a", "b.json" gives ".". A file directly under the root gives an empty string, and the
// join puts the "/" back.
std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
}  // namespace

std::string Catalogue::TemplatePath(int index) const {
  // An index outside the list yields an empty path instead of an error, so callers must keep to
  // the range themselves.
  if (index < 0 || index >= int(levelPrefabs.size())) return {};
  return FolderOf(sourcePath) + "/" + levelPrefabs[size_t(index)];
}

// sourceName both prefixes error messages and becomes sourcePath, from which TemplatePath derives
// the folder. A ReadError raised by any check in here becomes a failed result.
ContentResult<Catalogue> ParseCatalogue(const std::string& text, const std::string& sourceName) {
  try {
    nlohmann::json json = content_json::ParseText(text);
    Node root(json, "$");
    root.OnlyKeys({"levelPrefabs", "levelLoopIndices", "newMapLevels"});
    Catalogue c;
    c.sourcePath = sourceName;
    Node prefabs = root.Field("levelPrefabs");
    for (auto& p : prefabs.Items()) {
      std::string file = p.NonEmptyString();
      // Refuses ".." anywhere, even inside a name such as "a..b.json"; a subfolder such as
      // "x/y.json" passes.
      if (file.find("..") != std::string::npos || file.front() == '/')
        p.Fail("expected a file name inside the catalogue's folder");
      c.levelPrefabs.push_back(file);
    }
    // Must come before the loop indexes are read: their message computes size() - 1, which would
    // wrap round on an empty list.
    if (c.levelPrefabs.empty()) prefabs.Fail("expected at least one level template");
    for (auto& i : root.Field("levelLoopIndices").Items()) {
      int v = i.Int();
      // With 3 templates, 0 to 2 pass. An empty index list is accepted here; the content check
      // reports it.
      if (v < 0 || v >= int(c.levelPrefabs.size()))
        i.Fail("expected a template index from 0 to " + std::to_string(c.levelPrefabs.size() - 1));
      c.levelLoopIndices.push_back(v);
    }
    Node maps = root.Field("newMapLevels");
    for (auto& m : maps.Items()) {
      int v = m.Int();
      if (v < 1) m.Fail("expected a map of 1 level or more");
      c.newMapLevels.push_back(v);
    }
    if (c.newMapLevels.empty()) maps.Fail("expected at least one hotel map");
    return c;
  } catch (const ReadError& e) {
    return ContentResult<Catalogue>::Fail(sourceName + ": " + e.what());
  }
}

ContentResult<Catalogue> LoadCatalogue(const std::string& path) {
  std::string text;
  if (!content_json::ReadFile(path, text))
    return ContentResult<Catalogue>::Fail(path + ": cannot read the file");
  return ParseCatalogue(text, path);
}

ContentResult<LevelSet> LoadAllLevels(const std::string& contentDir) {
  return LoadLevelsFromCatalogue(contentDir + "/levels/catalogue.json");
}

ContentResult<LevelSet> LoadLevelsFromCatalogue(const std::string& catalogueFile) {
  auto catalogue = LoadCatalogue(catalogueFile);
  if (!catalogue) return ContentResult<LevelSet>::Fail(catalogue.error());
  LevelSet set;
  set.catalogue = std::move(catalogue).value();
  for (int i = 0; i < int(set.catalogue.levelPrefabs.size()); ++i) {
    // Going in index order keeps levels[i] matched to levelPrefabs[i].
    auto level = LoadLevelTemplate(set.catalogue.TemplatePath(i));
    if (!level) return ContentResult<LevelSet>::Fail(level.error());
    set.levels.push_back(std::move(level).value());
  }
  return set;
}

std::string DefaultContentDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("KEYHOLE_CONTENT_DIR"); env && *env) return env;
#ifdef KEYHOLE_CONTENT_DIR
  return KEYHOLE_CONTENT_DIR;
#else
  // Relative, so it depends on the working directory.
  return "content";
#endif
}

}  // namespace kh
