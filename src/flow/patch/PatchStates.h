#pragma once
// The nodes of the content-update machine, in flow order. Each sends its
// step text when entered; the waits before the steps give the start-up
// window time to show each text.
#include "engine/core/Task.h"
#include "engine/services/StateMachine.h"

namespace tarnel {

class PatchManager;

class FsmPatchNode : public engine::IStateNode {
  public:
    void OnCreate(engine::StateMachine* machine) override { _machine = machine; }
    // The steps run as coroutines on the scheduler; none has per-frame work.
    engine::Due NextUpdate() const override { return engine::Due::Never(); }

  protected:
    PatchManager& Owner() const;
    engine::StateMachine* _machine = nullptr;
};

// Shows the start-up window.
class FsmPatchPrepare : public FsmPatchNode {
  public:
    void OnEnter() override;
};

class FsmInitialize : public FsmPatchNode {
  public:
    void OnEnter() override;

  private:
    engine::Task<void> InitPackage();
};

class FsmUpdateVersion : public FsmPatchNode {
  public:
    void OnEnter() override;

  private:
    engine::Task<void> UpdateVersion();
};

class FsmUpdateManifest : public FsmPatchNode {
  public:
    void OnEnter() override;

  private:
    engine::Task<void> UpdateManifest();
};

// Finds the missing files; with some, waits for the player to start the download.
class FsmCreateDownloader : public FsmPatchNode {
  public:
    void OnEnter() override;

  private:
    engine::Task<void> CreateDownloader();
};

class FsmDownloadFiles : public FsmPatchNode {
  public:
    void OnEnter() override;

  private:
    engine::Task<void> BeginDownload();
};

class FsmDownloadOver : public FsmPatchNode {
  public:
    void OnEnter() override;
};

// Reached only when nothing was downloaded.
class FsmClearCache : public FsmPatchNode {
  public:
    void OnEnter() override;

  private:
    engine::Task<void> ClearCache();
};

// Loads the entry scene, which replaces the boot scene and its window.
class FsmPatchDone : public FsmPatchNode {
  public:
    void OnEnter() override;

  private:
    engine::Task<void> EnterGame();
};

}  // namespace tarnel
