-- Layout of the profile database "Profile/Profile.mdb" as the profile-database stand-in
-- (libVexPdbAccs7) reads it. Declared column types tell the stand-in in which type a value is
-- handed back: TEXT, INTEGER (32 bit), BIGINT (64 bit), REAL, FLOAT, BOOLEAN (0/1) and DATETIME
-- ('YYYY-MM-DD HH:MM:SS'). A NULL value leaves the column out of its row.

CREATE TABLE Model (
    ModelCode TEXT NOT NULL,
    ModelSubCode TEXT NOT NULL,
    ModelName TEXT NOT NULL,
    PRIMARY KEY (ModelCode, ModelSubCode)
);

-- Inner models, with the ink-slot row and the model defaults of each.
CREATE TABLE InnerModel (
    ModelCode TEXT NOT NULL,
    ModelSubCode TEXT NOT NULL,
    ModelInnerCode TEXT NOT NULL,
    ModelInnerName TEXT NOT NULL,
    HeadunitCount INTEGER NOT NULL,
    InksetMax INTEGER NOT NULL,
    InkCountMax INTEGER NOT NULL,
    InksetUseHeadSet INTEGER NOT NULL,
    DefaultSeparationProfile INTEGER,
    DefaultFullColorProfile INTEGER,
    PRIMARY KEY (ModelCode, ModelSubCode, ModelInnerCode)
);

CREATE TABLE Inkset (
    ModelCode TEXT NOT NULL,
    ModelSubCode TEXT NOT NULL,
    InkTypeCode INTEGER NOT NULL,
    InkTypeName TEXT NOT NULL,
    ColorsetCode INTEGER NOT NULL,
    ColorsetName TEXT NOT NULL,
    InkCountMax INTEGER NOT NULL,
    PRIMARY KEY (ModelCode, ModelSubCode, InkTypeCode, ColorsetCode)
);

CREATE TABLE InksetInk (
    ModelCode TEXT NOT NULL,
    ModelSubCode TEXT NOT NULL,
    InkTypeCode INTEGER NOT NULL,
    ColorsetCode INTEGER NOT NULL,
    SlotNo INTEGER NOT NULL,
    InkColorCode INTEGER NOT NULL,
    InkColorName TEXT NOT NULL,
    InkColorInfo INTEGER NOT NULL,
    PRIMARY KEY (ModelCode, ModelSubCode, InkTypeCode, ColorsetCode, SlotNo)
);

CREATE TABLE Halftone (
    HalfToneGroupCode INTEGER NOT NULL,
    HalfToneCode INTEGER NOT NULL,
    HalfToneName TEXT NOT NULL,
    SortOrder INTEGER NOT NULL,
    PRIMARY KEY (HalfToneGroupCode, HalfToneCode)
);

-- ProfileKind: 'S' separation, 'F' full colour. Rec*: the recommended device settings.
CREATE TABLE DeviceProfile (
    DeviceProfileCode INTEGER NOT NULL PRIMARY KEY,
    ModelCode TEXT NOT NULL,
    ModelSubCode TEXT NOT NULL,
    ModelInnerCode TEXT NOT NULL,
    ProfileKind TEXT NOT NULL,
    Installed BOOLEAN NOT NULL,
    DeviceProfileName TEXT NOT NULL,
    ProfileNo INTEGER,
    MediaCode INTEGER,
    MediaName TEXT,
    InkTypeCode INTEGER,
    InkTypeName TEXT,
    ColorsetCode INTEGER,
    ColorsetName TEXT,
    ScanResolution INTEGER,
    FeedResolution INTEGER,
    DotTypeCode INTEGER,
    DotTypeName TEXT,
    OutputName TEXT,
    MajorVersion INTEGER NOT NULL,
    MinorVersion INTEGER NOT NULL,
    DefaultPass INTEGER,
    DefaultLayerCount INTEGER,
    DefaultHighSpeed INTEGER,
    DefaultHalfToneCode INTEGER,
    DefaultDirection INTEGER,
    HalfToneGroupCode INTEGER,
    IsGrayBalance BOOLEAN NOT NULL,
    IsFeedCorrection BOOLEAN NOT NULL,
    IsPreHeaterTemp BOOLEAN NOT NULL,
    IsPrintHeaterTemp BOOLEAN NOT NULL,
    IsAfterHeaterTemp BOOLEAN NOT NULL,
    IsMediaFeedSpeed BOOLEAN NOT NULL,
    RecFeedCorrection INTEGER,
    RecPreHeaterTemp INTEGER,
    RecPrintHeaterTemp INTEGER,
    RecAfterHeaterTemp INTEGER,
    RecMediaFeedSpeed INTEGER,
    RecDotSize1 INTEGER,
    RecDotSize2 INTEGER,
    RecDotSize3 INTEGER,
    ProfileInfo TEXT,
    UserComment TEXT,
    CreateDate DATETIME,
    InstallDate DATETIME
);

CREATE TABLE ProfilePass (
    DeviceProfileCode INTEGER NOT NULL,
    SortOrder INTEGER NOT NULL,
    Pass INTEGER NOT NULL,
    HighSpeed INTEGER NOT NULL,
    PRIMARY KEY (DeviceProfileCode, SortOrder)
);

-- Adjustable: the ink is addressed by adjustment curves (profiles of major version 3).
CREATE TABLE ProfileInk (
    DeviceProfileCode INTEGER NOT NULL,
    SortOrder INTEGER NOT NULL,
    InkColorCode INTEGER NOT NULL,
    InkColorName TEXT NOT NULL,
    InkColorInfo INTEGER NOT NULL,
    Adjustable BOOLEAN NOT NULL,
    PRIMARY KEY (DeviceProfileCode, SortOrder)
);

CREATE TABLE SpecialInkset (
    SpecialSetCode INTEGER NOT NULL PRIMARY KEY,
    SpecialSetName TEXT NOT NULL
);

CREATE TABLE SpecialInksetInk (
    SpecialSetCode INTEGER NOT NULL,
    SortOrder INTEGER NOT NULL,
    InkColorCode INTEGER NOT NULL,
    InkColorName TEXT NOT NULL,
    PRIMARY KEY (SpecialSetCode, SortOrder)
);

CREATE TABLE ProfileSpecialInkset (
    DeviceProfileCode INTEGER NOT NULL,
    SortOrder INTEGER NOT NULL,
    SpecialSetCode INTEGER NOT NULL,
    PRIMARY KEY (DeviceProfileCode, SortOrder)
);

-- ProfileKind: 'RGB' or 'CMYK'.
CREATE TABLE InputProfile (
    InputProfileCode INTEGER NOT NULL PRIMARY KEY,
    ProfileKind TEXT NOT NULL,
    InputProfileName TEXT NOT NULL,
    ProfileInfo TEXT,
    Installed BOOLEAN NOT NULL,
    IsDefault BOOLEAN NOT NULL,
    CreateDate DATETIME,
    InstallDate DATETIME
);

-- CurveKind: 'Linearization', 'GrayBalance', 'InkLimit', 'MultiInkLimit'. Profile, Ink and
-- Level select the curve; -1 stands for any value. Data: 256 integers separated by blanks.
CREATE TABLE Curve (
    CurveKind TEXT NOT NULL,
    Profile INTEGER NOT NULL,
    Ink INTEGER NOT NULL,
    Level INTEGER NOT NULL,
    Data TEXT NOT NULL,
    PRIMARY KEY (CurveKind, Profile, Ink, Level)
);
