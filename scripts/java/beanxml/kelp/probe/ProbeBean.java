package kelp.probe;

import cmn.color.*;
import cmn.math.*;
import java.awt.Dimension;
import java.awt.Point;
import java.util.*;

// One bean property of every value kind the settings codec stores.
public class ProbeBean {
    private String version;
    private Integer zOrder;
    private Integer count;
    private Integer limit = 7;
    private Long size;
    private Double ratio;
    private Boolean enabled;
    private String name;
    private String colorMachting;
    private Date stamp;
    private DimDouble dim;
    private PtDouble pt;
    private RectDouble rect;
    private Cmyk cmyk;
    private Lab lab;
    private Rgb rgb;
    private String[] names;
    private Integer[] codes;
    private ArrayList<String> items;
    private ArrayList<String> pending = new ArrayList<>();
    private TreeSet<Integer> tags;
    private TreeMap<String, Integer> table;
    private ProbeChild child;
    private ArrayList<ProbeChild> children;
    private Dimension area;
    private Point spot;
    private Dimension frame = new Dimension(3, 4);
    private Point[] marks;
    private Double shift = 0.0;
    private String note = "";

    public String get_VERSION() { return version; }
    public void set_VERSION(String v) { version = v; }
    public Integer getZOrder() { return zOrder; }
    public void setZOrder(Integer v) { zOrder = v; }
    public Integer getCount() { return count; }
    public void setCount(Integer v) { count = v; }
    public Integer getLimit() { return limit; }
    public void setLimit(Integer v) { limit = v; }
    public Long getSize() { return size; }
    public void setSize(Long v) { size = v; }
    public Double getRatio() { return ratio; }
    public void setRatio(Double v) { ratio = v; }
    public Boolean getEnabled() { return enabled; }
    public void setEnabled(Boolean v) { enabled = v; }
    public String getName() { return name; }
    public void setName(String v) { name = v; }
    public String getColorMachting() { return colorMachting; }
    public void setColorMachting(String v) { colorMachting = v; }
    public Date getStamp() { return stamp; }
    public void setStamp(Date v) { stamp = v; }
    public DimDouble getDim() { return dim; }
    public void setDim(DimDouble v) { dim = v; }
    public PtDouble getPt() { return pt; }
    public void setPt(PtDouble v) { pt = v; }
    public RectDouble getRect() { return rect; }
    public void setRect(RectDouble v) { rect = v; }
    public Cmyk getCmyk() { return cmyk; }
    public void setCmyk(Cmyk v) { cmyk = v; }
    public Lab getLab() { return lab; }
    public void setLab(Lab v) { lab = v; }
    public Rgb getRgb() { return rgb; }
    public void setRgb(Rgb v) { rgb = v; }
    public String[] getNames() { return names; }
    public void setNames(String[] v) { names = v; }
    public Integer[] getCodes() { return codes; }
    public void setCodes(Integer[] v) { codes = v; }
    public ArrayList<String> getItems() { return items; }
    public void setItems(ArrayList<String> v) { items = v; }
    public ArrayList<String> getPending() { return pending; }
    public void setPending(ArrayList<String> v) { pending = v; }
    public TreeSet<Integer> getTags() { return tags; }
    public void setTags(TreeSet<Integer> v) { tags = v; }
    public TreeMap<String, Integer> getTable() { return table; }
    public void setTable(TreeMap<String, Integer> v) { table = v; }
    public ProbeChild getChild() { return child; }
    public void setChild(ProbeChild v) { child = v; }
    public ArrayList<ProbeChild> getChildren() { return children; }
    public void setChildren(ArrayList<ProbeChild> v) { children = v; }
    public Dimension getArea() { return area; }
    public void setArea(Dimension v) { area = v; }
    public Point getSpot() { return spot; }
    public void setSpot(Point v) { spot = v; }
    public Dimension getFrame() { return frame; }
    public void setFrame(Dimension v) { frame = v; }
    public Point[] getMarks() { return marks; }
    public void setMarks(Point[] v) { marks = v; }
    public Double getShift() { return shift; }
    public void setShift(Double v) { shift = v; }
    public String getNote() { return note; }
    public void setNote(String v) { note = v; }
}
