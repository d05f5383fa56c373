// The ride-video channel catalogue: the whole document walked as the start scene reads it (its
// "channels" element, each "channel" read from its own text), and the input as the text of one
// channel element (as a stored channel is read back). The input's size picks whether a channel
// without content is kept.

#include "FuzzSupport.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/xml/XmlDocument.h"
#include "screens/catalogue/ChannelInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kivra::fuzz::RunningEngine();
  const std::string text = kivra::fuzz::Text(data, size);
  const bool allowEmptyContent = size % 2 == 1;
  ChannelInfo::Parse(text, allowEmptyContent);
  engine::XmlDocument doc;
  if (doc.Parse(text))
    if (const engine::XmlElement list = doc.root().FirstChild("channels"))
      for (const engine::XmlElement& element : list.Children("channel"))
        ChannelInfo::Parse(element.Serialize(), allowEmptyContent);
  // Each channel read stores its text; start every input from empty preferences.
  engine::PlayerPrefs::DeleteAll();
  return 0;
}
