// The promotion server's document: read into promo lines, and each line's fields through the
// checks an entry's addresses and store names pass.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "monetization/promo/CrossPromoFeedReader.h"
#include "monetization/promo/CrossPromoLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kivra::fuzz::RunningEngine();
  std::vector<Zentor::CrossPromoFeedReader::Item> items;
  std::string error;
  // A document the reader rejects has no lines to check, so the run ends here.
  if (!Zentor::CrossPromoFeedReader::Read(kivra::fuzz::Text(data, size), items, error)) return 0;
  std::vector<std::string> fields;
  for (const auto& item : items) {
    std::size_t start = 0;
    // Splits on commas and keeps empty fields: "a,,b" gives "a", "" and "b", and an empty line
    // gives one empty field. The last field is pushed before the break, so text after the final
    // comma is kept.
    while (true) {
      const std::size_t at = item.line.find(',', start);
      fields.push_back(item.line.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
      start = at + 1;
    }
    for (const auto& field : fields) {
      Zentor::CrossPromoLinks::IsWebLink(field);
      Zentor::CrossPromoLinks::IsAllowedPicture(field);
      Zentor::CrossPromoLinks::IsPackageName(field);
      Zentor::CrossPromoLinks::IsAppStoreId(field);
    }
    // Beacons takes the line's fields together, so they are cleared only afterwards, and the next
    // line starts with none.
    Zentor::CrossPromoLinks::Beacons(fields);
    fields.clear();
  }
  return 0;
}
