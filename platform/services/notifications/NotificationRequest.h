#pragma once
// A local notification to show after a delay: its texts and how it looks.

#include <string>

namespace services {

struct NotificationRequest {
  std::string title;
  std::string text;
  double delaySeconds = 0;
  std::string smallIcon;       // a drawable name; "" for the app's default
  std::string smallIconColor;  // "#RRGGBB"; "" for none
  std::string largeIcon;       // a drawable name; "" for none
  bool silent = false;
};

}  // namespace services
