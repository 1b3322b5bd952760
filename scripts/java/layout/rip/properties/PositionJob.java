package rip.properties;

import cmn.math.PtDouble;
import java.util.ArrayList;

public class PositionJob {
    private String subDir;
    private PtDouble offset;
    private Integer zOrder;
    private ArrayList<PositionTile> positions;
    public PositionJob() {}
    public PositionJob(String subDir, double x, double y, int zOrder) {
        this.subDir = subDir;
        offset = new PtDouble();
        offset.setX(x);
        offset.setY(y);
        this.zOrder = zOrder;
        positions = new ArrayList<>();
    }
    public String getSubDir() { return subDir; }
    public void setSubDir(String v) { subDir = v; }
    public PtDouble getOffset() { return offset; }
    public void setOffset(PtDouble v) { offset = v; }
    public Integer getZOrder() { return zOrder; }
    public void setZOrder(Integer v) { zOrder = v; }
    public ArrayList<PositionTile> getPositions() { return positions; }
    public void setPositions(ArrayList<PositionTile> v) { positions = v; }
}
