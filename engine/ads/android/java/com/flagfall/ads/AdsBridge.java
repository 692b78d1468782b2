package com.flagfall.ads;

import android.app.Activity;
import com.yandex.mobile.ads.common.AdError;
import com.yandex.mobile.ads.common.AdRequestConfiguration;
import com.yandex.mobile.ads.common.AdRequestError;
import com.yandex.mobile.ads.common.ImpressionData;
import com.yandex.mobile.ads.common.MobileAds;
import com.yandex.mobile.ads.interstitial.InterstitialAd;
import com.yandex.mobile.ads.interstitial.InterstitialAdEventListener;
import com.yandex.mobile.ads.interstitial.InterstitialAdLoadListener;
import com.yandex.mobile.ads.interstitial.InterstitialAdLoader;
import com.yandex.mobile.ads.rewarded.Reward;
import com.yandex.mobile.ads.rewarded.RewardedAd;
import com.yandex.mobile.ads.rewarded.RewardedAdEventListener;
import com.yandex.mobile.ads.rewarded.RewardedAdLoadListener;
import com.yandex.mobile.ads.rewarded.RewardedAdLoader;
import java.util.HashMap;
import java.util.Map;

// The game's side of the Yandex Mobile Ads SDK: every SDK call runs on the UI thread, and
// whatever the SDK reports goes to the native AndroidAdProvider, which hands it to the game's
// main thread. Advertisements are named by numbers the native side keeps.
public final class AdsBridge {
  // The order of the native side's Event enumeration.
  static final int EVENT_SHOWN = 0;
  static final int EVENT_IMPRESSION = 1;
  static final int EVENT_CLICKED = 2;
  static final int EVENT_FAILED_TO_SHOW = 3;
  static final int EVENT_DISMISSED = 4;
  static final int EVENT_REWARDED = 5;

  private static final Map<Long, RewardedAd> rewarded = new HashMap<>();
  private static final Map<Long, InterstitialAd> interstitials = new HashMap<>();
  private static long nextAd = 1;

  static native void nativeLoaded(long request, long ad);
  static native void nativeFailedToLoad(long request, String description);
  static native void nativeEvent(long ad, int kind, String description, int amount, String type);

  private AdsBridge() {}

  public static void setAgeRestrictedUser(Activity activity, final boolean restricted) {
    activity.runOnUiThread(() -> MobileAds.setAgeRestrictedUser(restricted));
  }

  public static void load(final Activity activity, final boolean isRewarded, final String unit,
                          final long request) {
    activity.runOnUiThread(() -> {
      AdRequestConfiguration configuration = new AdRequestConfiguration.Builder(unit).build();
      if (isRewarded) {
        RewardedAdLoader loader = new RewardedAdLoader(activity);
        loader.setAdLoadListener(new RewardedAdLoadListener() {
          @Override public void onAdLoaded(RewardedAd ad) {
            long id = nextAd++;
            rewarded.put(id, ad);
            nativeLoaded(request, id);
          }
          @Override public void onAdFailedToLoad(AdRequestError error) {
            nativeFailedToLoad(request, error.getDescription());
          }
        });
        loader.loadAd(configuration);
      } else {
        InterstitialAdLoader loader = new InterstitialAdLoader(activity);
        loader.setAdLoadListener(new InterstitialAdLoadListener() {
          @Override public void onAdLoaded(InterstitialAd ad) {
            long id = nextAd++;
            interstitials.put(id, ad);
            nativeLoaded(request, id);
          }
          @Override public void onAdFailedToLoad(AdRequestError error) {
            nativeFailedToLoad(request, error.getDescription());
          }
        });
        loader.loadAd(configuration);
      }
    });
  }

  public static void show(final Activity activity, final long id) {
    activity.runOnUiThread(() -> {
      RewardedAd ad = rewarded.get(id);
      if (ad != null) {
        ad.setAdEventListener(new RewardedAdEventListener() {
          @Override public void onAdShown() { nativeEvent(id, EVENT_SHOWN, "", 0, ""); }
          @Override public void onAdFailedToShow(AdError error) {
            nativeEvent(id, EVENT_FAILED_TO_SHOW, error.getDescription(), 0, "");
          }
          @Override public void onAdDismissed() { nativeEvent(id, EVENT_DISMISSED, "", 0, ""); }
          @Override public void onAdClicked() { nativeEvent(id, EVENT_CLICKED, "", 0, ""); }
          @Override public void onAdImpression(ImpressionData data) {
            nativeEvent(id, EVENT_IMPRESSION, "", 0, "");
          }
          @Override public void onRewarded(Reward reward) {
            nativeEvent(id, EVENT_REWARDED, "", reward.getAmount(), reward.getType());
          }
        });
        ad.show(activity);
        return;
      }
      InterstitialAd interstitial = interstitials.get(id);
      if (interstitial == null) {
        nativeEvent(id, EVENT_FAILED_TO_SHOW, "the advertisement is not loaded", 0, "");
        return;
      }
      interstitial.setAdEventListener(new InterstitialAdEventListener() {
        @Override public void onAdShown() { nativeEvent(id, EVENT_SHOWN, "", 0, ""); }
        @Override public void onAdFailedToShow(AdError error) {
          nativeEvent(id, EVENT_FAILED_TO_SHOW, error.getDescription(), 0, "");
        }
        @Override public void onAdDismissed() { nativeEvent(id, EVENT_DISMISSED, "", 0, ""); }
        @Override public void onAdClicked() { nativeEvent(id, EVENT_CLICKED, "", 0, ""); }
        @Override public void onAdImpression(ImpressionData data) {
          nativeEvent(id, EVENT_IMPRESSION, "", 0, "");
        }
      });
      interstitial.show(activity);
    });
  }

  // The SDK's way of letting an advertisement go is to drop its listener and the reference.
  public static void release(Activity activity, final long id) {
    activity.runOnUiThread(() -> {
      RewardedAd ad = rewarded.remove(id);
      if (ad != null) ad.setAdEventListener(null);
      InterstitialAd interstitial = interstitials.remove(id);
      if (interstitial != null) interstitial.setAdEventListener(null);
    });
  }
}
