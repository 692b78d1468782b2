/*
 * Loads, shows and releases advertisements by calling static methods of a Java bridge class
 * through JNI, and turns the bridge's native calls back into callbacks and listener calls. A Load
 * waits in _pending under its request number; a successful answer moves it to _ads under the ad's
 * id, where Show attaches a listener. Answers go through Post into the world's task queue, and the
 * queued task looks gLive up again when it runs. The constructor finds the class and registers the
 * natives before it publishes itself, and the destructor cuts the reports off before it releases
 * anything.
 */
#include "engine/ads/android/AndroidAdProvider.h"

#include <SDL2/SDL_system.h>

#include <stdexcept>
#include <string>

#include "engine/scene/World.h"

namespace engine {

namespace {

// The Java bridge calls back into whichever provider lives; JNI entry points have no other
// way to find it. Guarded, since the calls come from the UI thread.
std::mutex gLiveMutex;
AndroidAdProvider* gLive = nullptr;
// Post needs just this pointer; the tasks it queues read gLive when they run.
TaskQueue* gLiveTasks = nullptr;

// The order of AdsBridge.EVENT_* in the Java class.
enum Event { kShown, kImpression, kClicked, kFailedToShow, kDismissed, kRewarded };

// A JNIEnv belongs to one thread, so it is asked for at each use and not stored.
JNIEnv& Env() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  if (!env) throw std::runtime_error("advertising: no JNI environment on this thread");
  return *env;
}

// The characters are copied before they are released. A null jstring, or a conversion that fails,
// gives an empty string.
std::string ToString(JNIEnv* env, jstring text) {
  if (!text) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  std::string result = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(text, chars);
  return result;
}

void Post(std::function<void()> work) {
  // Held across the queueing, so the destructor cannot clear gLiveTasks between the test and the
  // call. With no live provider the work is dropped.
  const std::lock_guard lock(gLiveMutex);
  if (gLiveTasks) gLiveTasks->Post(std::move(work));
}

void JNICALL NativeLoaded(JNIEnv*, jclass, jlong request, jlong ad) {
  AndroidAdProvider::OnLoaded(request, ad);
}

void JNICALL NativeFailedToLoad(JNIEnv* env, jclass, jlong request, jstring description) {
  // Copied to a std::string here, since the jstring reference ends when this native method returns
  // and the task runs later.
  AndroidAdProvider::OnFailedToLoad(request, ToString(env, description));
}

void JNICALL NativeEvent(JNIEnv* env, jclass, jlong ad, jint kind, jstring description, jint amount,
                         jstring type) {
  AndroidAdProvider::OnEvent(ad, kind, ToString(env, description), amount, ToString(env, type));
}

// Calls a static void method of the bridge with the activity first.
template <typename... Args>
void CallBridge(jclass bridge, const char* name, const char* signature, Args... args) {
  // The arguments pass through C varargs, which do not convert them to the Java types: callers
  // cast to jlong or jboolean to match the signature.
  JNIEnv& env = Env();
  const jmethodID method = env.GetStaticMethodID(bridge, name, signature);
  if (!method) throw std::runtime_error(std::string("advertising: AdsBridge has no ") + name);
  auto* activity = static_cast<jobject>(SDL_AndroidGetActivity());
  env.CallStaticVoidMethod(bridge, method, activity, args...);
  // Released by hand: a native thread that does not return to Java would otherwise pile up local
  // references.
  env.DeleteLocalRef(activity);
  // JNI forbids most calls while a Java exception is pending, so it is cleared and carried on as a
  // C++ one.
  if (env.ExceptionCheck()) {
    env.ExceptionClear();
    throw std::runtime_error(std::string("advertising: AdsBridge.") + name + " failed");
  }
}

}  // namespace

AndroidAdProvider::AndroidAdProvider(World& world) : _world(world) {
  JNIEnv& env = Env();
  // Found through the activity's class loader: this thread's own one does not know the app.
  auto* activity = static_cast<jobject>(SDL_AndroidGetActivity());
  const jclass activityClass = env.GetObjectClass(activity);
  const jmethodID getLoader =
      env.GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  const jobject loader = env.CallObjectMethod(activity, getLoader);
  const jclass loaderClass = env.FindClass("java/lang/ClassLoader");
  const jmethodID loadClass =
      env.GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  // loadClass takes the class name with dots, where FindClass takes slashes.
  const jstring name = env.NewStringUTF("com.flagfall.ads.AdsBridge");
  auto* bridge = static_cast<jclass>(env.CallObjectMethod(loader, loadClass, name));
  env.DeleteLocalRef(name);
  env.DeleteLocalRef(loaderClass);
  env.DeleteLocalRef(loader);
  env.DeleteLocalRef(activityClass);
  env.DeleteLocalRef(activity);
  if (env.ExceptionCheck() || !bridge) {
    env.ExceptionClear();
    throw std::runtime_error("advertising: the app has no com.flagfall.ads.AdsBridge");
  }
  // A local reference would not outlive this use or serve another thread; the global one lasts
  // until the destructor deletes it.
  _bridge = static_cast<jclass>(env.NewGlobalRef(bridge));
  env.DeleteLocalRef(bridge);
  // The signatures must match the functions after their env and class arguments: (JJ)V is two
  // longs in, nothing out.
  const JNINativeMethod natives[] = {
      {const_cast<char*>("nativeLoaded"), const_cast<char*>("(JJ)V"),
       reinterpret_cast<void*>(&NativeLoaded)},
      {const_cast<char*>("nativeFailedToLoad"), const_cast<char*>("(JLjava/lang/String;)V"),
       reinterpret_cast<void*>(&NativeFailedToLoad)},
      {const_cast<char*>("nativeEvent"),
       const_cast<char*>("(JILjava/lang/String;ILjava/lang/String;)V"),
       reinterpret_cast<void*>(&NativeEvent)},
  };
  if (env.RegisterNatives(_bridge, natives, 3) != JNI_OK)
    throw std::runtime_error("advertising: cannot register AdsBridge's native methods");
  // Published last, when the bridge is ready; a report that comes before this is dropped by Post.
  const std::lock_guard lock(gLiveMutex);
  gLive = this;
  gLiveTasks = &world.tasks();
}

AndroidAdProvider::~AndroidAdProvider() {
  {
    // First of all, so that no new report is queued, and tasks already queued find gLive null and
    // do nothing.
    const std::lock_guard lock(gLiveMutex);
    gLive = nullptr;
    gLiveTasks = nullptr;
  }
  for (const auto& [id, ad] : _ads)
    CallBridge(_bridge, "release", "(Landroid/app/Activity;J)V", static_cast<jlong>(id));
  // Last, because the release calls above still go through _bridge.
  Env().DeleteGlobalRef(_bridge);
}

void AndroidAdProvider::SetAgeRestrictedUser(bool restricted) {
  CallBridge(_bridge, "setAgeRestrictedUser", "(Landroid/app/Activity;Z)V",
             static_cast<jboolean>(restricted));
}

void AndroidAdProvider::Load(AdFormat format, const AdRequestConfiguration& request, Loaded loaded,
                             Failed failed) {
  const std::int64_t id = _nextRequest++;
  // Stored before the bridge is called, so the answer finds its entry. The first request is number
  // 1, and a second answer to 1 would find nothing and be ignored.
  _pending[id] = Pending{format, std::move(loaded), std::move(failed)};
  JNIEnv& env = Env();
  const jstring unit = env.NewStringUTF(request.adUnitId().c_str());
  CallBridge(_bridge, "load", "(Landroid/app/Activity;ZLjava/lang/String;J)V",
             static_cast<jboolean>(format == AdFormat::Rewarded), unit, static_cast<jlong>(id));
  env.DeleteLocalRef(unit);
}

void AndroidAdProvider::Show(AdId ad, std::weak_ptr<AdListener> listener) {
  const auto it = _ads.find(ad);
  if (it == _ads.end()) return;
  // Attached before the bridge shows the ad, so that its first event already has a listener.
  it->second.listener = std::move(listener);
  CallBridge(_bridge, "show", "(Landroid/app/Activity;J)V", static_cast<jlong>(ad));
}

void AndroidAdProvider::Release(AdId ad) {
  // Forgotten here first: a second Release of the same id stops at this line, and late events find
  // no entry in Deliver.
  if (_ads.erase(ad) == 0) return;
  CallBridge(_bridge, "release", "(Landroid/app/Activity;J)V", static_cast<jlong>(ad));
}

void AndroidAdProvider::OnLoaded(std::int64_t request, std::int64_t ad) {
  Post([request, ad] {
    AndroidAdProvider* self = gLive;
    if (!self) return;
    const auto it = self->_pending.find(request);
    if (it == self->_pending.end()) return;
    Pending pending = std::move(it->second);
    self->_pending.erase(it);
    // Entered before the callback runs, so the callback may show or release the ad at once.
    self->_ads[static_cast<AdId>(ad)] = Ad{pending.format, {}};
    pending.loaded(static_cast<AdId>(ad));
  });
}

void AndroidAdProvider::OnFailedToLoad(std::int64_t request, const std::string& description) {
  Post([request, description] {
    AndroidAdProvider* self = gLive;
    if (!self) return;
    const auto it = self->_pending.find(request);
    if (it == self->_pending.end()) return;
    // Moved out before the erase, which destroys the entry that holds it.
    const Failed failed = std::move(it->second.failed);
    self->_pending.erase(it);
    failed(AdError{description});
  });
}

void AndroidAdProvider::OnEvent(std::int64_t ad, int kind, const std::string& description,
                                int amount, const std::string& type) {
  // Capturing by value copies the strings themselves, although the parameters are references.
  Post([=] {
    if (AndroidAdProvider* self = gLive) self->Deliver(ad, kind, description, amount, type);
  });
}

void AndroidAdProvider::Deliver(std::int64_t id, int kind, const std::string& description,
                                int amount, const std::string& type) {
  const auto it = _ads.find(static_cast<AdId>(id));
  if (it == _ads.end()) return;  // released since
  if (kind == kShown) onAdShown.Raise(it->second.format);
  // Locked for the length of the call, so the listener cannot be destroyed while it handles the
  // event. One that has already gone is skipped.
  const std::shared_ptr<AdListener> listener = it->second.listener.lock();
  if (!listener) return;
  switch (kind) {
    case kShown:
      listener->AdShown();
      break;
    case kImpression:
      listener->AdImpression();
      break;
    case kClicked:
      listener->AdClicked();
      break;
    case kFailedToShow:
      listener->AdFailedToShow(AdError{description});
      break;
    case kDismissed:
      listener->AdDismissed();
      break;
    case kRewarded:
      listener->AdRewarded(Reward{amount, type});
      break;
    default:
      break;
  }
}

}  // namespace engine
