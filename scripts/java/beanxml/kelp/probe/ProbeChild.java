package kelp.probe;
public class ProbeChild {
    private String label;
    private Integer weight;
    private Integer[][] grid;
    private Float scale;
    public String getLabel() { return label; }
    public void setLabel(String v) { label = v; }
    public Integer getWeight() { return weight; }
    public void setWeight(Integer v) { weight = v; }
    public Integer[][] getGrid() { return grid; }
    public void setGrid(Integer[][] v) { grid = v; }
    public Float getScale() { return scale; }
    public void setScale(Float v) { scale = v; }
}
