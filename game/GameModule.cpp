// The game's own code lives under Controllers/, Data/, Model/ and UI/.
