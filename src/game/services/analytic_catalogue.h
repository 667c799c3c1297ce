/*
 * Holds the fixed texts that analytics calls use as event, parameter and user property names,
 * grouped in structs that serve only as scopes. AnalyticManager pairs an event text with parameter
 * texts when it sends, so changing a text here changes what is reported without any compile error.
 * The constants are plain character pointers: compare them as strings, since == on two pointers
 * compares addresses.
 */
#pragma once
// The names analytics events, their parameters and user properties are sent under. Texts are
// sent exactly as written here; several differ only in case from events other code sends by
// literal ("Monetize_no_reward"), and those are different events.
namespace game {

// The constant's name is not always its text in lower case: the M_ prefix is not sent, so
// M_IAP_PURCHASE_CLICK goes out as "iap_purchase_click".
struct AnalyticEvent {
  static constexpr const char* WATCH_ADS = "watch_ads";
  static constexpr const char* FAILED_VIDEO = "failed_video";
  static constexpr const char* NO_VIDEO = "no_video";
  static constexpr const char* NO_INTERNET_VIDEO = "no_internet_video";
  static constexpr const char* INTERSTITIAL_VIDEO = "interstitial_video";
  static constexpr const char* SHOW_IAP = "show_iap";
  static constexpr const char* CLICK_INAPP = "click_inapp";
  static constexpr const char* INAPP_PURCHASE = "inapp_purchase";
  static constexpr const char* INAPP_FAILED = "inapp_failed";
  static constexpr const char* INAPP_SUCCESSED = "inapp_successed";
  static constexpr const char* M_IAP_PURCHASE_CLICK = "iap_purchase_click";
  static constexpr const char* M_IAP_PURCHASE_PROCESSING = "iap_purchase_processing";
  static constexpr const char* M_IAP_PURCHASE_NO_INTERNET = "iap_purchase_no_internet";
  // Differs from IAP_PURCHASE_SUCCESS below, whose text is "iap_purchase_success"; the two are
  // reported as separate events.
  static constexpr const char* M_IAP_PURCHASE_SUCCESSED = "iap_purchase_successed";
  static constexpr const char* M_IAP_PURCHASE_CANCELLED = "iap_purchase_cancelled";
  static constexpr const char* CLICK_VIDEO = "click_video";
  static constexpr const char* COMPLETED_VIDEO = "completed_video";
  static constexpr const char* MONETIZE_REWARD_CLICK = "monetize_reward_click";
  static constexpr const char* MONETIZE_NO_REWARD = "monetize_no_reward";
  static constexpr const char* MONETIZE_NO_INTERSTITIAL = "monetize_no_interstitial";
  static constexpr const char* MONETIZE_REWARD_FAILED = "monetize_reward_failed";
  static constexpr const char* MONETIZE_REWARD_SKIPPED = "monetize_reward_skipped";
  static constexpr const char* MONETIZE_INTERSTITIAL_FAILED = "monetize_interstitial_failed";
  static constexpr const char* MONETIZE_REWARD_SHOW = "monetize_reward_show";
  static constexpr const char* MONETIZE_REWARD_SUCCESS = "monetize_reward_success";
  static constexpr const char* MONETIZE_INTERSTITIAL_SUCCESS = "monetize_interstitial_success";
  static constexpr const char* IAP_PURCHASE_SUCCESS = "iap_purchase_success";
  // Has the same text as M_IAP_PURCHASE_CANCELLED, so events sent through either constant are
  // counted as one.
  static constexpr const char* IAP_PURCHASE_CANCELLED = "iap_purchase_cancelled";
  static constexpr const char* MONETIZE_REWARD_NO_INTERNET = "monetize_reward_no_internet";
  static constexpr const char* MONETIZE_INTERSTITIAL_NO_INTERNET =
      "monetize_interstitial_no_internet";
  // A separate event for when both formats are missing; sending it does not also send the two
  // single events above.
  static constexpr const char* MONETIZE_NO_REWARD_NO_INTERSTITIAL =
      "monetize_no_reward_no_interstitial";
  static constexpr const char* MONETIZE_REWARD_CAPPED = "monetize_reward_capped";
  static constexpr const char* MONETIZE_INTERSTITIAL_CAPPED = "monetize_interstitial_capped";
};

// Upper and lower case are mixed on purpose of matching: "Reason" is capitalised and "detail" is
// not, yet both go out in the same event.
struct AnalyticParam {
  static constexpr const char* reason = "Reason";
  static constexpr const char* amount = "Amount";
  static constexpr const char* currency = "Currency";
  static constexpr const char* level = "level";
  static constexpr const char* id_pack = "id_pack";
  static constexpr const char* detail = "detail";
};

struct UserProperties {
  static constexpr const char* VERSION_INSTALL = "version_install";
  static constexpr const char* GEM = "gem";
  static constexpr const char* TIME_PLAY = "time_play";
  static constexpr const char* DAY_PLAY = "day_play";
  // The one property here whose text is not simply its constant's name in lower case.
  static constexpr const char* UserID = "user_profile_id";
};

struct AnalyticEnum {
  // Reserved for purchase reporting.
  enum class Action { Iap = 0, BuyShopPack = 1, BuyShopDailyBonus = 2, BuyBlackMarket = 3,
                      // The values are written out, so adding or reordering entries does not
                      // renumber the existing ones.
                      TradeFromDiamond = 4 };
};

}  // namespace game
