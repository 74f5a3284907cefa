#pragma once
// The game's shared vocabulary: events, sounds, particles, cameras, slow-motion presets,
// currencies, screens, tags and layer names. Members count from 0 in this order; content files
// and the event log name them by member name (ENGINE_ENUM below).
#include <cstdint>

#include "engine/data/EnumTraits.h"

namespace Vexlo::Tech {

struct Bindings {
    // Bus events. The comment gives the type each one carries in its std::any (read it with
    // std::any_cast<T>(&data)); "none" means an empty std::any.
    enum class Events : int32_t {
        OnGameStart,                  // none
        OnGameEnd,                    // none
        OnCharacterJump,              // int
        OnLevelLoaded,                // engine::Transform*: the built level's root
        OnZoneManagerInitialized,     // none
        OnUpgrade,                    // a pointer to the bought upgrade's data record
        OnPlayerKilled,               // none
        OnPlayerSpawnedAtCheckpoint,  // none
        OnBonusStart,                 // none
        OnGoalComplete,               // none, or the met target's name (std::string)
        OnMagnetPowerInteraction,     // a pointer to the power-up's configuration record
    };

    enum class Sounds : int32_t {
        BallShoot,
        HookHit,
        GlassBreak,
        CoinJarOpen,
        SpinWheelOpen,
        CoinCollection,
        NonHookHit,
        WaterBedEnter,
        CoinConsume,
        HoopPass,
        SpinWheelSound,
        TrampolineJump,
        PowerConsume,
        BallBreak,
    };

    enum class Particles : int32_t {
        BulletParticle,
        EnemyShotParticle,
        Confetti,
        BombBlast,
        HookHit,
        BallHit,
        WaterBigSplash,
        Upgrade_Confetti,
        Upgrade_Lightning,
        Upgrade_Money,
        TargetBreakParticle,
        CupLandFX,
        MergeParticle,
        BallLevelUp,
        TreasureChestConsume,
        PowerUpCollect,
    };

    enum class Cameras : int32_t {
        Default,
        BonusAim,
        TopCam,
        EOLCam,
        Waterfall,
        FrontCam,
        StartingCam,
        RocketCam,
        LevelUpCam,
    };

    // Slow-motion presets of TimeManager.
    enum class TimeConfig : int32_t {
        DefaultSlowMo,
        GoalVisit,
    };

    enum class Currency : int32_t {
        Coin,
        Star,
    };

    enum class GameCanvasScreenTypes : int32_t {
        StartScreen,
        GameScreen,
        GameOverSuccessScreen,
        GameOverFailScreen,
        GameOverSuccessPractice,
    };

    enum class Tags : int32_t {
        Untagged,
        Respawn,
        Finish,
        EditorOnly,
        MainCamera,
        Player,
        GameController,
        Ground,
        GUI,
        Enemy,
        Platform,
        Fan,
        Water,
        Debuff,
        Top,
        AI,
        DeathGap,
        ConveyorBelt,
        ChestOpener,
        ChestCoin,
        Trash,
    };

    // Layer names by their position in the project's list. These positions are not the layer
    // numbers the physics code compares (see PhysicsLayer.h for those).
    enum class Layers : int32_t {
        Default,
        TransparentFX,
        Ignore_Raycast,
        Water,
        UI,
        Rope,
        CurrencyItem,
        RagdollAnim,
        Puppet,
        HookBreakLayer,
        Enemy,
        HookSource,
        EnemyPuppet,
        EnemyAnimator,
        BonusPlatform,
        GrabResource,
        Interactable,
        Ball,
        HookAvoid,
        BonusPlatformWithCollision,
        Slide,
        InteractionArea,
        BallAvoidLayer,
        ChestCoin,
        NoCollisionWithDefault,
        Fractures,
        HookAvoidFinishLine,
        BallKillLayer,
        HookAttachLayer,
        NoCollisionLayer,
    };
};

// The framework's enumerations from before the game generated its own. Kept so framework code
// written against the defaults still compiles; the game uses Bindings only. (The original name
// starts with an underscore and a capital, which C++ reserves.)
struct DefaultBindings {
    enum class Currency : int32_t { Coin };
    enum class GameCanvasScreenTypes : int32_t {
        StartScreen,
        GameScreen,
        GameOverSuccessScreen,
        GameOverFailScreen
    };
    enum class TimeConfig : int32_t { DefaultSlomo };
    enum class Events : int32_t {};
    enum class Sounds : int32_t {};
    enum class Particles : int32_t {};
    enum class Cameras : int32_t {};
    enum class Tags : int32_t {};
};

}  // namespace Vexlo::Tech

ENGINE_ENUM(Vexlo::Tech::Bindings::Events, OnGameStart, OnGameEnd, OnCharacterJump, OnLevelLoaded,
            OnZoneManagerInitialized, OnUpgrade, OnPlayerKilled, OnPlayerSpawnedAtCheckpoint, OnBonusStart,
            OnGoalComplete, OnMagnetPowerInteraction)
ENGINE_ENUM(Vexlo::Tech::Bindings::Sounds, BallShoot, HookHit, GlassBreak, CoinJarOpen, SpinWheelOpen,
            CoinCollection, NonHookHit, WaterBedEnter, CoinConsume, HoopPass, SpinWheelSound, TrampolineJump,
            PowerConsume, BallBreak)
ENGINE_ENUM(Vexlo::Tech::Bindings::Particles, BulletParticle, EnemyShotParticle, Confetti, BombBlast, HookHit,
            BallHit, WaterBigSplash, Upgrade_Confetti, Upgrade_Lightning, Upgrade_Money, TargetBreakParticle,
            CupLandFX, MergeParticle, BallLevelUp, TreasureChestConsume, PowerUpCollect)
ENGINE_ENUM(Vexlo::Tech::Bindings::Cameras, Default, BonusAim, TopCam, EOLCam, Waterfall, FrontCam,
            StartingCam, RocketCam, LevelUpCam)
ENGINE_ENUM(Vexlo::Tech::Bindings::TimeConfig, DefaultSlowMo, GoalVisit)
ENGINE_ENUM(Vexlo::Tech::Bindings::Currency, Coin, Star)
ENGINE_ENUM(Vexlo::Tech::Bindings::GameCanvasScreenTypes, StartScreen, GameScreen, GameOverSuccessScreen,
            GameOverFailScreen, GameOverSuccessPractice)
ENGINE_ENUM(Vexlo::Tech::Bindings::Tags, Untagged, Respawn, Finish, EditorOnly, MainCamera, Player,
            GameController, Ground, GUI, Enemy, Platform, Fan, Water, Debuff, Top, AI, DeathGap, ConveyorBelt,
            ChestOpener, ChestCoin, Trash)
ENGINE_ENUM(Vexlo::Tech::Bindings::Layers, Default, TransparentFX, Ignore_Raycast, Water, UI, Rope,
            CurrencyItem, RagdollAnim, Puppet, HookBreakLayer, Enemy, HookSource, EnemyPuppet, EnemyAnimator,
            BonusPlatform, GrabResource, Interactable, Ball, HookAvoid, BonusPlatformWithCollision, Slide,
            InteractionArea, BallAvoidLayer, ChestCoin, NoCollisionWithDefault, Fractures,
            HookAvoidFinishLine, BallKillLayer, HookAttachLayer, NoCollisionLayer)
ENGINE_ENUM(Vexlo::Tech::DefaultBindings::Currency, Coin)
ENGINE_ENUM(Vexlo::Tech::DefaultBindings::GameCanvasScreenTypes, StartScreen, GameScreen,
            GameOverSuccessScreen, GameOverFailScreen)
ENGINE_ENUM(Vexlo::Tech::DefaultBindings::TimeConfig, DefaultSlomo)
