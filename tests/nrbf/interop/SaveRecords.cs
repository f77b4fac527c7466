// The save records as the .NET side declares them: the classes and structs the
// game's files are written from, field for field in file order.
using System;

[Serializable]
public struct BoardCell {
    public int team;
    public int stone;
}

[Serializable]
public struct Stone {
    public int x;
    public int y;
    public bool isKing;
    public byte moves;
}

[Serializable]
public struct CMove {
    public int team;
    public int stone;
    public int stoneTaken;
    public int orgX;
    public int orgY;
    public int dstX;
    public int dstY;
    public bool becameKing;
}

public enum Difficulty { Easy, Medium, Hard, Expert }

[Serializable]
public class PlayerDataV1 {
    public uint version;
    public uint feedbackGameCount;
    public bool willGiveFeedback;
    public string playerName;
    public uint avatarIndex;
    public bool musicON;
    public bool effectsON;
    public byte stoneChoice;
    public uint opponentAvatarIndex;
    public string opponentName;
    public ulong lastChestOpen;
    public int rewardDay;
    public uint money;
    public uint experience;
    public uint currentBoard;
    public bool playerChoosesBlack;
    public uint betAmount;
    public uint[] themePrices;
    public uint themeCount;
    public bool leftPreviousGame;
    public BoardCell[,] previousGameBoard;
    public Stone[,] previousGameMenInfo;
    public bool previousGamePlayerChoseBlack;
    public uint previousGameBet;
    public bool continuePreviousGame;
    public int AIdepth;
    public float[] recLevel;
    public int recLevelCount;
    public CMove[] prevGameMoveHist;
    public int moveHistCount;
    public byte undoes;
}

[Serializable]
public class PlayerData {
    public uint version;
    public string playerName;
    public uint avatarIndex;
    public bool musicON;
    public bool effectsON;
    public byte stoneChoice;
    public uint opponentAvatarIndex;
    public string opponentName;
    public ulong lastChestOpen;
    public int rewardDay;
    public uint money;
    public uint experience;
    public uint currentBoard;
    public bool playerChoosesBlack;
    public uint betAmount;
    public uint[] themePrices;
    public uint themeCount;
    public bool leftPreviousGame;
    public BoardCell[,] previousGameBoard;
    public Stone[,] previousGameMenInfo;
    public bool previousGamePlayerChoseBlack;
    public uint previousGameBet;
    public bool continuePreviousGame;
    public int AIdepth;
    public float[] recLevel;
    public int recLevelCount;
    public CMove[] prevGameMoveHist;
    public int moveHistCount;
    public byte undoes;
}

[Serializable]
public class PlayerSaveData {
    public DateTime DailyBonusTime;
    public bool isBonusReady;
    public bool isFirstTimeApp;
    public bool isFirstTimePlaying;
    public bool PrivacyPolicyAccepted;
    public bool PrivacyPolicyDecided;
    public int Difficulty;
    public int DifficultyWin;
    public int DiffcultyLost;
    public int PlayerLevel;
    public int CurrentExp;
    public int MaxExpThisLevel;
    public bool ShowPersonalizedAds;
    public bool SendNotification;
    public int[] TotalStats;
    public int[] EasyStats;
    public int[] MediumStats;
    public int[] HardStats;
    public int[] ExpertStats;
    public global::Difficulty CurrentDifficulty;
}

// The progress record of a version of the game from before levels and
// statistics; written under the name PlayerSaveData.
[Serializable]
public class PlayerSaveDataBeforeLevels {
    public DateTime DailyBonusTime;
    public bool isBonusReady;
    public bool isFirstTimeApp;
    public bool isFirstTimePlaying;
    public bool PrivacyPolicyAccepted;
    public bool PrivacyPolicyDecided;
    public int Difficulty;
    public int DifficultyWin;
    public int DiffcultyLost;
    public bool ShowPersonalizedAds;
    public bool SendNotification;
}
