package rip.properties;

import cmn.math.PtDouble;
import java.awt.Point;

public class PositionTile {
    private Point tileNumber;
    private PtDouble offset;
    public Point getTileNumber() { return tileNumber; }
    public void setTileNumber(Point v) { tileNumber = v; }
    public PtDouble getOffset() { return offset; }
    public void setOffset(PtDouble v) { offset = v; }
}
