// The .NET end of the save-file interoperability test, built into an assembly
// named after the game's library setting. Commands:
//   roundtrip TYPE IN OUT      deserialize IN, print every field, serialize it again to OUT
//   write-shared-names OUT     a PlayerDataV1 whose two names are one string object
//   write-before-levels OUT    a progress record of the version before levels
// The library name our files must name comes first (--library NAME).
using System;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

sealed class SaveBinder : SerializationBinder {
    readonly string library;
    public SaveBinder(string library) { this.library = library; }

    public override Type BindToType(string assemblyName, string typeName) {
        if (assemblyName != library)
            throw new SerializationException("unexpected library '" + assemblyName + "'");
        Type type = typeof(SaveBinder).Assembly.GetType(typeName);
        if (type == null) throw new SerializationException("unknown type '" + typeName + "'");
        return type;
    }

    // Our assembly already bears the library's name; only the old progress
    // record is written under another class name.
    public override void BindToName(Type type, out string assemblyName, out string typeName) {
        assemblyName = null;
        typeName = type == typeof(PlayerSaveDataBeforeLevels) ? "PlayerSaveData" : null;
    }
}

static class Interop {
    static string Format(object value) {
        if (value == null) return "null";
        Type t = value.GetType();
        if (value is string) return "s:" + BitConverter.ToString(Encoding.UTF8.GetBytes((string)value)).Replace("-", "");
        if (value is bool) return (bool)value ? "true" : "false";
        if (value is float) return "f:" + BitConverter.ToUInt32(BitConverter.GetBytes((float)value), 0).ToString("x8");
        if (value is DateTime) {
            DateTime d = (DateTime)value;
            return "t:" + d.Ticks + ":" + (int)d.Kind;
        }
        if (t.IsEnum) return "e:" + Convert.ToInt32(value);
        if (t.IsPrimitive) return Convert.ToString(value, System.Globalization.CultureInfo.InvariantCulture);
        if (t.IsArray) {
            Array a = (Array)value;
            if (a.Rank == 1) return "[" + string.Join(",", a.Cast<object>().Select(Format)) + "]";
            var rows = Enumerable.Range(0, a.GetLength(0)).Select(i =>
                "[" + string.Join(",", Enumerable.Range(0, a.GetLength(1)).Select(j => Format(a.GetValue(i, j)))) + "]");
            return "[" + string.Join(",", rows) + "]";
        }
        return "{" + string.Join(";", Fields(t).Select(f => f.Name + "=" + Format(f.GetValue(value)))) + "}";
    }

    static FieldInfo[] Fields(Type t) {
        return t.GetFields(BindingFlags.Public | BindingFlags.Instance).OrderBy(f => f.MetadataToken).ToArray();
    }

    static void Print(object record) {
        foreach (FieldInfo f in Fields(record.GetType()))
            Console.WriteLine(f.Name + "=" + Format(f.GetValue(record)));
    }

    static object Read(BinaryFormatter formatter, string type, string path) {
        object record;
        using (var stream = File.OpenRead(path)) record = formatter.Deserialize(stream);
        if (record.GetType().Name != type)
            throw new SerializationException("expected " + type + ", read " + record.GetType().Name);
        return record;
    }

    static void Write(BinaryFormatter formatter, object record, string path) {
        using (var stream = File.Create(path)) formatter.Serialize(stream, record);
    }

    static int Main(string[] args) {
        if (args.Length < 3 || args[0] != "--library") {
            Console.Error.WriteLine("usage: --library NAME COMMAND ...");
            return 2;
        }
        var formatter = new BinaryFormatter { Binder = new SaveBinder(args[1]) };
        string[] rest = args.Skip(2).ToArray();
        try {
            switch (rest[0]) {
            case "roundtrip": {
                object record = Read(formatter, rest[1], rest[2]);
                Print(record);
                Write(formatter, record, rest[3]);
                return 0;
            }
            case "write-shared-names": {
                string name = new string('Z', 3);
                var record = new PlayerDataV1 {
                    playerName = name, opponentName = name, themePrices = new uint[0], recLevel = new float[0],
                    previousGameBoard = new BoardCell[8, 8], previousGameMenInfo = new Stone[2, 12],
                    prevGameMoveHist = new CMove[0] };
                Write(formatter, record, rest[1]);
                return 0;
            }
            case "write-before-levels":
                Write(formatter, new PlayerSaveDataBeforeLevels {
                    DailyBonusTime = new DateTime(2020, 5, 17, 8, 30, 0, DateTimeKind.Local),
                    isBonusReady = true, Difficulty = 7, DifficultyWin = 2, DiffcultyLost = 1,
                    SendNotification = true }, rest[1]);
                return 0;
            }
            Console.Error.WriteLine("unknown command " + rest[0]);
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
