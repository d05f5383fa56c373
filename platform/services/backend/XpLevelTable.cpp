/*
 * Builds, searches and converts the table that turns experience points into levels. Defaults makes
 * rows that start at level 1 and have no gaps or falling points, and FromJson accepts only tables
 * of that kind; the lookups simply scan the rows they are given. Nothing is kept between calls, so
 * the table belongs to the caller.
 */
#include "services/backend/XpLevelTable.h"

#include "services/backend/ProfileStore.h"

namespace services::backend {

// Level 1 carries no rewards; later rows pay 1000 cash times the level and half the level in
// diamonds, rounded down: level 2 gives 2000 and 1, level 5 gives 5000 and 2.
std::vector<XpLevel> XpLevelTable::Defaults() {
  static const char* titles[] = {"Rookie",   "Apprentice", "Builder",  "Engineer", "Designer",
                                 "Producer", "Architect",  "Director", "Tycoon",   "Legend"};
  static const int64_t points[] = {0, 100, 300, 600, 1000, 1500, 2100, 2800, 3600, 4500};
  std::vector<XpLevel> table;
  for (int i = 0; i < 10; ++i) {
    XpLevel row;
    row.level = i + 1;
    row.statusTitle = titles[i];
    row.experience = points[i];
    if (i > 0) row.rewards = {{"cash", 1000LL * (i + 1)}, {"diamonds", (i + 1) / 2}};
    table.push_back(row);
  }
  return table;
}

// Takes the highest level whose points are covered, whatever the row order. With the default table
// 299 points give level 2, 300 give level 3 and 9000 give level 10; an empty table gives 1.
int XpLevelTable::LevelFor(const std::vector<XpLevel>& table, int64_t points) {
  int level = 1;
  for (const XpLevel& row : table)
    if (row.experience <= points && row.level > level) level = row.level;
  return level;
}

// The pointer refers to a row inside the caller's vector, so it must not outlive that vector or a
// change that moves its rows.
const XpLevel* XpLevelTable::Find(const std::vector<XpLevel>& table, int level) {
  for (const XpLevel& row : table)
    if (row.level == level) return &row;
  return nullptr;
}

engine::Json XpLevelTable::ToJson(const std::vector<XpLevel>& table) {
  engine::Json rows = engine::Json::array();
  for (const XpLevel& row : table) {
    engine::Json item = engine::Json::object();
    item["level"] = row.level;
    item["statusTitle"] = row.statusTitle;
    item["experience"] = row.experience;
    if (!row.rewards.empty()) {
      engine::Json currency = engine::Json::object();
      for (const auto& [name, amount] : row.rewards) currency[name] = amount;
      item["reward"] = engine::Json{{"currency", currency}};
    }
    rows.push_back(item);
  }
  return rows;
}

bool XpLevelTable::FromJson(const engine::Json& json, std::vector<XpLevel>& table, std::string& error) {
  if (!json.is_array()) {
    error = "the level table must be an array";
    return false;
  }
  // Rows collect here first, so a failure in a late row leaves the caller's table as it was.
  std::vector<XpLevel> out;
  for (const auto& item : json) {
    const std::string where = "level row " + std::to_string(out.size() + 1);
    if (!item.is_object() || !item.contains("level") || !item["level"].is_number_integer() ||
        !item.contains("experience") || !item["experience"].is_number_integer()) {
      error = where + " needs an integer level and experience";
      return false;
    }
    XpLevel row;
    row.level = item["level"].get<int>();
    row.experience = item["experience"].get<int64_t>();
    if (item.contains("statusTitle")) {
      if (!item["statusTitle"].is_string()) {
        error = where + ": statusTitle must be a string";
        return false;
      }
      row.statusTitle = item["statusTitle"].get<std::string>();
    }
    // out.size() counts the rows accepted so far: after levels 1 and 2 only level 3 passes, which
    // refuses gaps, repeats and a wrong order at once.
    if (row.level != static_cast<int>(out.size()) + 1) {
      error = where + " must be level " + std::to_string(out.size() + 1);
      return false;
    }
    // Equal points in neighbouring rows are allowed; LevelFor then gives the higher level.
    if (row.experience < 0 || (!out.empty() && row.experience < out.back().experience)) {
      error = where + ": the points must not fall";
      return false;
    }
    if (item.contains("reward")) {
      const auto& reward = item["reward"];
      if (!reward.is_object() || !reward.contains("currency") || !reward["currency"].is_object()) {
        error = where + ": reward must be {\"currency\":{...}}";
        return false;
      }
      for (const auto& [name, amount] : reward["currency"].items()) {
        if (!ProfileStore::IsCurrency(name) || !amount.is_number_integer() || amount.get<int64_t>() < 0) {
          error = where + R"(: rewards are whole amounts of "cash" or "diamonds")";
          return false;
        }
        row.rewards.emplace_back(name, amount.get<int64_t>());
      }
    }
    out.push_back(std::move(row));
  }
  table = std::move(out);
  return true;
}

}  // namespace services::backend
