package rip.properties;

import java.util.ArrayList;

// The stored shape of the layout document: what a new object holds and which accessor pairs exist.
public class XmlLayout {
    private String _VERSION;
    private Integer groupKind;
    private ArrayList<PositionJob> positions;
    public String get_VERSION() { return _VERSION; }
    public void set_VERSION(String v) { _VERSION = v; }
    public Integer getGroupKind() { return groupKind; }
    public void setGroupKind(Integer v) { groupKind = v; }
    public ArrayList<PositionJob> getPositions() { return positions; }
    public void setPositions(ArrayList<PositionJob> v) { positions = v; }
}
