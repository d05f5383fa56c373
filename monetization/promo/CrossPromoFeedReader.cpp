/*
 * Flattens the server's XML into the comma-separated lines that CrossPromoData::AddData splits
 * again.
 */
#include "monetization/promo/CrossPromoFeedReader.h"

#include <algorithm>

#include "engine/xml/XmlDocument.h"

namespace Zentor {

bool CrossPromoFeedReader::Read(std::string_view xml, std::vector<Item>& items, std::string& error) {
  // Emptied first, so a failed read leaves no items from an earlier one.
  items.clear();
  engine::XmlDocument doc;
  doc.SetMaxBytes(kMaxBytes);
  if (!doc.Parse(xml)) {
    error = doc.error();
    return false;
  }
  const engine::XmlElement root = doc.root();
  if (root.name() != "ads") {
    error = "the root element is '" + root.name() + "', not 'ads'";
    return false;
  }
  for (const engine::XmlElement& ad : root.Children("ad")) {
    std::string title = ad.AttributeOr("title", "");
    // A comma in the title would shift all later fields when the line is split.
    std::replace(title.begin(), title.end(), ',', ' ');
    std::string line = title;
    // This order must match the field positions in AddData.
    for (const char* name : {"image", "url", "hint", "customer", "appid"}) {
      line += ',';
      line += ad.AttributeOr(name, "");
    }
    items.push_back({std::move(line), ad.AttributeOr("vr", "")});
  }
  return true;
}

}  // namespace Zentor
