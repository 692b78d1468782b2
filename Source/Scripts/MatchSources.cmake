# The match flow's sources: scene loading, focus pause, cursor, graphics settings, the match
# manager and the player's soldier. Included once, wherever the game library is assembled.
include_guard(GLOBAL)
target_sources(flagfall_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MatchTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Systems/SceneLoaderSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Systems/CursorStateSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Systems/SelectWeaponSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/SpawningUIScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/MenuUIScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/PauseUIPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/MainMenuWarningPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/SliderText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/SliderPercentText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/SliderColor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/SettingsUIPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/LoadingUIScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/ResultUIScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/InterstitialRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/SpawnPointMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/SpawnPointMarker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/ControlPointsBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/ControlPointItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/FinalScoreText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game/MatchManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game/FiringRange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game/Optimization.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game/Characters/Player/Player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game/Characters/Player/DeadMan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game/Characters/Player/DeadManCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game/Characters/Player/PlayerWeapon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game/Characters/Player/PlayerWeapons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Map/SpawnCharacters.cpp)
