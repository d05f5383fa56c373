#pragma once
// Reads the promotion server's document into promo lines, with the engine's safe XML reader
// (no DTD, no entities but the predefined ones) and a cap of kMaxBytes:
//
//   <ads>
//     <ad title="Ride, Build" image="ride.png" url="com.maker.ride" hint="new!" customer="acme"
//         appid="" vr="cardboard"/>
//   </ads>
//
// Each "ad" child of the root "ads", in document order, becomes the line
// title + "," + image + "," + url + "," + hint + "," + customer + "," + appid, with every ',' of
// the title turned into a space (the other attributes are taken as they are), and the VR runtime
// it is meant for ("" for all). A missing attribute reads as "".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor {

class CrossPromoFeedReader {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{256} * 1024;

  struct Item {
    std::string line;
    std::string vr;
  };

  CrossPromoFeedReader() = delete;

  // False, with the reason in `error`, when the text is no valid document or its root is not "ads".
  static bool Read(std::string_view xml, std::vector<Item>& items, std::string& error);
};

}  // namespace Zentor
